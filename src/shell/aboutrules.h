#pragma once
// The texts of the about box: the product, its version as major.minor.revision, what the
// program is for, the maker's address and who developed it.
#include <QString>

struct AboutTexts {
    QString caption;  // "About Brontavik"
    QString title;    // the application title
    QString version;  // "Version 1.0.0"
    QString description;
    QString makerAddress;
    QString developer;
};
AboutTexts aboutTexts();
// "Version " and the three numbers, without leading zeros.
QString aboutVersionText(int major, int minor, int revision);
