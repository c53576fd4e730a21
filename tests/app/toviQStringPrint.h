#pragma once

#include <QString>
#include <ostream>

// Failed comparisons of QString show the text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
