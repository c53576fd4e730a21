#pragma once

#include <QUrl>
#include <functional>

class QWidget;

// Help > Check For Updates...: fetches "soft/updates.xml" of the Resource
// Center's base address with a progress dialog that offers Cancel, compares
// the version it names with the running one and says so. Yes on the question
// opens the download page with opener (the desktop's browser); nothing is
// ever downloaded or run. A cancelled check says nothing.
void toviCheckForUpdates(QWidget* parent, const QUrl& downloadPage,
                         const std::function<bool(const QUrl&)>& opener);
