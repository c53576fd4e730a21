#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's browser: install it with
// QDesktopServices::setUrlHandler(scheme, &catcher, "Open") and it keeps the
// addresses the program asked to open.
class CToviUrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> m_Urls;

public slots:
    void Open(const QUrl& url) { m_Urls.append(url); }
};
