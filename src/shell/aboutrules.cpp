/*
 * Builds the about box texts from the product name, application title, version constants and maker
 * address.
 */
#include "shell/aboutrules.h"

#include "shell/makeraddress.h"
#include "shell/version.h"

QString aboutVersionText(int major, int minor, int revision) {
    // Each arg fills the next placeholder, so 2, 10, 0 gives "Version 2.10.0".
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

AboutTexts aboutTexts() {
    const MakerAddress maker = makerAddress();
    return {QStringLiteral("About ") + ProductName(),
            ApplicationTitle(),
            aboutVersionText(kVersionMajor, kVersionMinor, kVersionRevision),
            QStringLiteral("Developed by Tolmere Company to help engineering professionals select a Tolmere "
                           "expansion tank."),
            maker.company + QLatin1Char('\n') + maker.street + QLatin1Char('\n') + maker.city,
            QStringLiteral("Program development: Kestrelvanne Software")};
}
