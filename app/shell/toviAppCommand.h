#pragma once

#include <QString>

class QUrl;

// The app: protocol of the module pages. A page asks the program for
// something by navigating to "app:" followed by a command; the host cancels
// that navigation and hands the command to its view.

// true when the address begins with "app:" in any letter case.
bool toviIsAppAddress(const QString& address);

// The command of an app: address: everything after its first four
// characters, with the percent-encodings that the browser adds (to braces,
// spaces, ...) decoded again, so the view sees what the page wrote. Empty for
// other addresses.
QString toviAppCommandOf(const QUrl& url);

// Matches a command of the form word + "::" + argument. The marker
// word + "::" may stand anywhere in the command; the argument is then the last
// (length of command - length of marker) characters, which is the text after
// the marker when the marker stands first. Returns false (argument untouched)
// when the command does not contain the marker.
bool toviMatchAppCommand(const QString& command, const QString& word, QString* argument);
