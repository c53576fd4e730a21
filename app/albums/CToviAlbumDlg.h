#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The album dialog (tab "Properties"): the day the album was created, its
// name and its description. The name field refuses the characters album
// names may not hold; OK with an empty name says so and keeps the dialog
// open. The caller reads the fields after Accepted and does the saving.
class CToviAlbumDlg : public QDialog
{
    Q_OBJECT

public:
    // caption: "New Album" for a new album, "Album Properties" for an existing one.
    explicit CToviAlbumDlg(const QString& caption, QWidget* parent = nullptr);

    void SetCreated(const QDate& created); // shown in the user's locale
    void SetName(const QString& name);
    void SetDescription(const QString& description);
    QString GetName() const;
    QString GetDescription() const;

    void accept() override;

private:
    QLabel* m_pCreated = nullptr;
    QLineEdit* m_pName = nullptr;
    QPlainTextEdit* m_pDescription = nullptr;
};
