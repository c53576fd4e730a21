#pragma once

#include <QString>
#include <ostream>

// Failed comparisons of QString show the text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// ... and QString in the messages streamed after a check.
inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}
