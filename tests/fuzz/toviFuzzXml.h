#pragma once

// Shared by the targets of the program's XML files: the input put where the
// program looks for the file, and the checks that no entity was expanded.
//
// Next to every input lies "secret.txt" holding kSecretMarker. A document that
// names it as an external entity ("<!ENTITY x SYSTEM "secret.txt">") would
// bring the marker into what the program reads if entities were loaded; one
// that nests internal entities (billion laughs) would make a text far larger
// than any input. toviFuzzCheckText() aborts on either.

#include "toviFuzz.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

// The profile the targets read: its folder is made under the scratch data
// folder on first use, and needs no entry in the profiles file.
inline const QString& toviFuzzLogin()
{
    static const QString login = QStringLiteral("fuzzer");
    return login;
}

inline constexpr const char* kSecretMarker = "TOVI-FUZZ-SECRET-7c1d";

// What the program reads from an input is far smaller than this unless an
// entity was expanded (inputs stay below a few kilobytes).
inline constexpr qsizetype kMaxReadText = qsizetype(1) << 22;

inline void toviFuzzCheckText(const QString& text)
{
    if (text.size() > kMaxReadText || text.contains(QLatin1String(kSecretMarker)))
        std::abort();
}

inline void toviFuzzCheckTexts(const QStringList& texts)
{
    for (const QString& text : texts)
        toviFuzzCheckText(text);
}

// Writes the input to path (replacing what is there) with "secret.txt"
// beside it.
inline void toviFuzzPlace(const QString& path, const uint8_t* data, size_t size)
{
    QFile secret(QFileInfo(path).absolutePath() + QStringLiteral("/secret.txt"));
    if (!secret.exists() && (!secret.open(QIODevice::WriteOnly) || secret.write(kSecretMarker) < 0))
        std::abort();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
}

// The input as a scratch file, with "secret.txt" beside it.
inline QString toviFuzzWriteWithSecret(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = toviFuzzWrite(name, data, size);
    toviFuzzPlace(path, data, size);
    return path;
}
