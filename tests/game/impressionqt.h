// Readable failures for Qt values: without these gtest prints a QString as a
// list of raw two-byte objects. Every test file that compares Qt values
// includes this, so that all of them agree on how the values are printed.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QDateTime& d, std::ostream* os)
{
    *os << d.toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}
