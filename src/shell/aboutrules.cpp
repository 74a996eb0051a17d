#include "shell/aboutrules.h"

#include "shell/version.h"

QString aboutVersionText(int major, int minor, int revision) {
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

AboutTexts aboutTexts() {
    return {QStringLiteral("About ") + ProductName(),
            ApplicationTitle(),
            aboutVersionText(kVersionMajor, kVersionMinor, kVersionRevision),
            QStringLiteral("Developed by Tolmere Company to help engineering professionals select a Tolmere "
                           "expansion tank."),
            QStringLiteral("Tolmere Company\n1 Harbor Gate Road\nFairhaven Falls"),
            QStringLiteral("Program development: Kestrelvanne Software")};
}
