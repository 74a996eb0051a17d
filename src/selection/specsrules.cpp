/*
 * Holds the fixed tables and small string rules of the specification windows: the series options
 * with their groups and submittal codes, the group labels, the blanked typical text, and the
 * clipboard decisions. The functions share no state; the tables are function-local statics built
 * on first use.
 */
#include "selection/specsrules.h"

#include "platform/prompter.h"

namespace selection {

const QList<TypicalSpecOption>& typicalSpecOptions() {
    // The group strings are built once and shared by every option of that group.
    static const QString exp = QStringLiteral("Expansion Tanks");
    static const QString thm = QStringLiteral("Thermal Expansion Tanks");
    static const QString gmp = QStringLiteral("Glycol Make-up Packages");
    static const QString hyd = QStringLiteral("Hydro-pneumatic Tanks");
    static const QString zqt = QStringLiteral("ZQT Tanks");
    // Three codes are not the option's own series number: the catalog keeps the larger
    // models' texts under the next code.
    static const QList<TypicalSpecOption> options = {
        {"OptRME1", "RME 35 thru RME 800L", exp, "RME1"},
        {"OptRME2", "RME 1000 thru RME 15000", exp, "RME3"},
        {"OptRMEB", "RMEB 40 thru RMEB 1100", exp, "RMEB1"},
        {"OptRWE", "RWE 85 thru RWE 15000", exp, "RWE1"},
        {"OptRVE", "RVE 15 thru RVE 280", exp, "RVE1"},
        {"OptRE", "12RE33 thru 42RE96", exp, "RE1"},
        {"OptVVE", "VVE 5 thru VVE 210", thm, "VVE1"},
        {"OptVQE", "VQE 35 thru VQE 2000", thm, "VQE1"},
        {"optGMP", "GMP Series", gmp, "GMP1"},
        {"optGMPJ", "GMPJ Series", gmp, "GMP2"},
        {"OptGMPV", "GMPV Series", gmp, "GMP3"},
        {"optHMU", QStringLiteral("Pelandro\u00AE Series"), gmp, "GMP4"},
        {"OptKQ", "KQ 8 thru KQ 2000V", hyd, "KQ1"},
        {"OptKQV", "KQV 400 thru KQV 480", hyd, "KQV1"},
        {"OptKQE1", "KQE 35 thru KQE 600/KQE 800", hyd, "KQE1"},
        {"OptKQE2", "KQE 1000 thru KQE 15000", hyd, "KQE3"},
        {"OptKQE3", "KQE 700", hyd, "KQE4"},
        {"OptZQT", "ZQT 35 thru ZQT 2500", zqt, "ZQT1"},
    };
    // The list is built on the first call and the same object is returned on every later call.
    return options;
}

const QStringList& typicalSpecGroups() {
    // These texts must equal the options' group strings exactly, and they are listed in the order
    // the groups first appear among the options.
    static const QStringList groups = {QStringLiteral("Expansion Tanks"), QStringLiteral("Thermal Expansion Tanks"),
                                       QStringLiteral("Glycol Make-up Packages"),
                                       QStringLiteral("Hydro-pneumatic Tanks"), QStringLiteral("ZQT Tanks")};
    return groups;
}

QString blankedSpecificationText(const SpecRow& row) {
    const QString six = QStringLiteral("______");
    // Only the body's quantity gets the shorter blank; the last line uses six underscores for
    // every placeholder, including the quantity.
    PlaceholderValues inBody = PlaceholderValues::all(six);
    inBody[Placeholder::Qty] = QStringLiteral("____");
    const PlaceholderValues inLastLine = PlaceholderValues::all(six);
    // specBody is called without glycol breaks here, so a package text is blanked as one run of
    // pieces.
    return fillPlaceholders(specBody(row), inBody) + specLineBreak() + fillPlaceholders(row.lastLine, inLastLine);
}

QString clipboardTextOf(const QString& boxText, const QString& filledText) {
    // When the box equals displayText of the filled text, the user has not edited it, and the
    // stored text is returned unchanged.
    if (boxText == platform::displayText(filledText)) return filledText;
    QString edited = boxText;
    // Each single line feed in the edited text becomes the line feed plus carriage return pair, so
    // "a\nb" becomes "a\n\rb".
    edited.replace(QLatin1Char('\n'), specLineBreak());
    return edited;
}

bool mayClearClipboard(const QString& clipboardNow, const QString& copiedByWindow) {
    // An empty copiedByWindow means the window never copied anything, so the clipboard is never
    // cleared then.
    return !copiedByWindow.isEmpty() && clipboardNow == copiedByWindow;
}

QString discardSpecEditsQuestion(const QString& tankId) {
    // The line break inside the question is the same line feed plus carriage return pair that
    // specification texts use.
    return QStringLiteral("The specification text of tank %1 has been changed!\n\rDiscard the changes?").arg(tankId);
}

}  // namespace selection
