#pragma once

// Three profiles for the tests of the profiles manager and Add To: Ann, Bob
// (created first: the administrator) and Cid, with an exercise library and
// reports of Ann's.

#include "toviProfileTestUtils.h"

#include <QByteArray>
#include <QDateTime>
#include <gtest/gtest.h>

inline const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";

inline QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// A library entry; with sets > 0 it holds that many sets.
inline QByteArray libraryItem(const char* id, const char* type, const char* name, int sets = 1)
{
    QByteArray item = QByteArray("<item id=\"") + id + "\" type=\"" + type + "\" name=\"" + name + "\">";
    for (int i = 0; i < sets; ++i)
        item +=
            "<set name=\"Set\"><property name=\"$SET_LABELS\" control=\"grid\">Reps|Weight|</property></set>";
    return item + "</item>\n";
}

// Ann, Bob (created first: the administrator) and Cid, each with the
// password of its name in lower case + "pw"; Ann has an exercise library
// and reports of her own. Bob and Cid have empty libraries instead of the
// shipped one, so what is copied to them is all they hold.
inline void toviTestCreateThreeProfiles()
{
    ASSERT_EQ(
        toviTestCreateProfiles({{"Ann", "annpw", 'F', at(2020, 1, 1, 10), "Ann", "Lee", at(1990, 5, 17)},
                                {"Bob", "bobpw", 'M', at(2019, 6, 1, 8), "Bob", "Ray", QDateTime()},
                                {"Cid", "cidpw", 'M', at(2021, 3, 3, 9), "Cid", "Poe", at(1985, 12, 1)}}),
        "");
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath("Ann"),
                              kDeclaration + "<library>\n" + libraryItem("00000001", "workout", "Push-up") +
                                  libraryItem("00000002", "workout", "Farmer&apos;s Walk", 2) +
                                  libraryItem("00000003", "workout", "") +
                                  libraryItem("00000004", "workout", "No Set", 0) +
                                  libraryItem("00000005", "diet", "Apple") + "</library>\n"));
    for (const char* login : {"Bob", "Cid"})
        ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath(login),
                                  CToviPathBuilder::GetDefaultContent("library.xml")));
    ASSERT_TRUE(toviTestWrite(
        CToviPathBuilder::GetProfileChartsPath("Ann"),
        kDeclaration + "<charts>\n"
                       "<item id=\"00002af9\" type=\"report\" name=\"Ann's Report\" from=\"$CURRDAY\" "
                       "to=\"$CURRDAY\"><data name=\"Weight\" group=\"General\" storage=\"weight\"/></item>\n"
                       "<item id=\"00002afa\" type=\"chart\" name=\"Fat Chart\" from=\"$CURRDAY\" "
                       "to=\"$CURRDAY\"/>\n"
                       "<item id=\"00002afb\" type=\"summary\" name=\"Summary\" from=\"$CURRDAY\" "
                       "to=\"$CURRDAY\"/>\n"
                       "</charts>\n"));
}
