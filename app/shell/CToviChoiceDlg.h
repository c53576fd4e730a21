#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

// A prompt over a drop-down list: the user picks one of the given choices
// ("Move To" a folder, "Add To" a part or a profile). OK needs a choice.
class CToviChoiceDlg : public QDialog
{
    Q_OBJECT

public:
    CToviChoiceDlg(const QString& caption, const QString& prompt, const QStringList& choices,
                   QWidget* parent = nullptr);

    // The chosen entry, -1 / empty when none is.
    int GetChoiceIndex() const;
    QString GetChoice() const;

private:
    QComboBox* m_pChoices = nullptr;
};
