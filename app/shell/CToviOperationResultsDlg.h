#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Operation Results": the log of an operation, read-only, and OK.
class CToviOperationResultsDlg : public QDialog
{
    Q_OBJECT

public:
    // log's lines may end with "\r\n" or "\n".
    explicit CToviOperationResultsDlg(const QString& log, QWidget* parent = nullptr);

    QString GetText() const;

private:
    QPlainTextEdit* m_pLog = nullptr;
};
