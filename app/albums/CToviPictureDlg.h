#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

class CToviPictureCtrl;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The picture dialog (tab "Properties"): title, date taken, a preview and
// "Change Picture", which asks for a picture file (JPEG, PNG, WebP, BMP,
// GIF). Adding, several files may be chosen at once: the title and date then
// come from each file (its name, and the day it was taken from its EXIF data
// or else its modification day) and their fields are disabled with a line
// saying so. With one file chosen and the title empty, the title becomes the
// file's name, or "new picture" when that name holds a refused character;
// the date taken becomes the file's day. OK with no file for a new picture,
// or an empty title, says so and keeps the dialog open. The caller reads the
// fields after Accepted and does the copying and saving.
class CToviPictureDlg : public QDialog
{
    Q_OBJECT

public:
    enum Mode
    {
        Add,        // caption "Add Picture"; one or several files
        Properties, // caption "Properties"; at most one replacing file
    };
    explicit CToviPictureDlg(Mode mode, QWidget* parent = nullptr);

    // The file dialog's filter of "Change Picture".
    static const char* const kPictureFilter;
    // What OK says when no picture was chosen for a new one, or the title
    // is empty; what "Change Picture" says of files Qt cannot read as
    // pictures (followed by their names).
    static const char* const kNoPicture;
    static const char* const kEmptyTitle;
    static const char* const kNotPictures;

    void SetTitle(const QString& title);
    void SetDate(const QDate& taken);
    // The picture shown before another is chosen (an existing picture's file).
    void SetPicture(const QString& path);

    QString GetTitle() const;
    QDate GetDate() const;
    // The files chosen with "Change Picture", in the order chosen; empty
    // when none was (an existing picture keeps its file).
    const QStringList& GetChosenFiles() const { return m_ChosenFiles; }

    void accept() override;

    // The day a picture was taken: its EXIF date, else its file's
    // modification day; invalid when the file is missing.
    static QDate DateTaken(const QString& path);
    // The title a chosen file gives: its name with extension, or "new
    // picture" when that name holds a refused character.
    static QString TitleFor(const QString& path);

private:
    void changePicture();

    Mode m_Mode;
    QLineEdit* m_pTitle = nullptr;
    QDateEdit* m_pDate = nullptr;
    QLabel* m_pSeveral = nullptr;
    CToviPictureCtrl* m_pPreview = nullptr;
    QPushButton* m_pChange = nullptr;
    QStringList m_ChosenFiles;
};
