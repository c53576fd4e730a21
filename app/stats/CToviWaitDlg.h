#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;

// The wait box: a small modal box with a message and a busy bar, shown while
// documents are built from the statistics database. Run() opens it; as soon
// as the box has been drawn (at the latest 200 ms after it opened) it does
// the work of its mode on the user-interface thread and closes itself.
//
//   Mode 1 (HomeStatistics): the latest body statistics document, then the
//          latest exercise statistics document ("homepage"/"exstatsdays"
//          days back).
//   Mode 2 (Report): the document of the report or chart definition id.
class CToviWaitDlg : public QDialog
{
    Q_OBJECT

public:
    enum Mode
    {
        HomeStatistics = 1,
        Report = 2,
    };

    // login: the profile whose statistics are read; id: the definition of a
    // Report.
    CToviWaitDlg(Mode mode, const QString& message, const QString& login, const QString& id = QString(),
                 QWidget* parent = nullptr);

    // Opens the box, does the work and returns once it has closed itself.
    void Run();

    // The documents built, in the order above; an empty text for one that
    // could not be built.
    const QStringList& GetDocuments() const { return m_Documents; }
    // Why a document was not built; empty when all were.
    const QString& GetLastError() const { return m_csLastError; }
    QString GetMessage() const;

    // Builds the document of the definition id of login's profile inside a
    // wait box saying "Generating Report. Please wait...". Empty, with why
    // in error, when there is nothing to show.
    static QString GenerateReport(QWidget* parent, const QString& login, const QString& id, QString& error);

    // Escape does not close the box: it closes when the work is done.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void runWork();

    Mode m_Mode;
    QString m_csLogin;
    QString m_csId;
    QLabel* m_pMessage = nullptr;
    QStringList m_Documents;
    QString m_csLastError;
    bool m_bStarted = false;
};
