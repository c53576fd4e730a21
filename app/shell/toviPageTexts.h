#ifndef TOVIPAGETEXTS_H
#define TOVIPAGETEXTS_H

#include <QByteArray>
#include <QList>

// The visible texts of the compiled-in pages (text between tags, title= and
// alt= values), translated under the context "toviPages" as the pages are
// served. Scripts, styles, ids and addresses stay as they are.
QList<const char*> toviPageTexts();

// `html` with each text node and title/alt value that is a whole text of the
// table replaced by its translation, HTML-escaped. Without a translation the
// bytes come back unchanged.
QByteArray toviTranslatePage(const QByteArray& html);

#endif // TOVIPAGETEXTS_H
