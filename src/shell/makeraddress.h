#pragma once
// The maker's postal address, telephone and fax: written here once, for the about box and
// the footer of every submittal sheet, so the two always name the same address.
#include <QString>

struct MakerAddress {
    QString company;
    QString street;
    QString city;  // town, state and ZIP code
    QString telephone;
    QString fax;
};

inline MakerAddress makerAddress() {
    return {QStringLiteral("Tolmere Company"), QStringLiteral("4100 Quarry Ridge Road"),
            QStringLiteral("Harlan Falls, OH 45099"), QStringLiteral("(800) 555-0140"),
            QStringLiteral("(800) 555-0141")};
}
