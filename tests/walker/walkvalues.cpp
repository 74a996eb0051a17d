/*
 * Chooses the text the walker types into a given window's box. drawValue tries a fixed order of
 * rules: the table of figure ranges first, then tag tokens, fixed lists and the job-ID rules. A
 * box no rule matches gets nothing. Figures and tokens are recorded in the Palette's used set, so
 * none repeats while that Palette lives. typesInto and valueKind answer questions about a box
 * without a real sequence. drawJobIds draws the kind of ID list the job-ID rules pick from.
 */
#include "walker/walkvalues.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <cmath>

namespace walker {

namespace {

// Bounds of a figure box; figure draws from low up to just under high.
struct Range {
    double low, high;
};

// The figures each box accepts (the checks on leaving it and on Next), in its window's
// units; within them every entry is sized (or refused with the message a step gives).
const QHash<QString, Range>& figureRanges() {
    // Keys are the window and box joined by a dot, as key builds them; drawValue and valueKind
    // both test this table first, so a box listed here is always a Figure.
    static const QHash<QString, Range> ranges = {
        {"frmJobConditions.txtTotSysFluid", {20, 4000}},
        {"frmJobConditions.txtSOTMin", {40, 99}},
        {"frmJobConditions.txtSOTMax", {150, 239}},
        {"frmJobConditions.txtSOPMin", {5, 40}},
        {"frmJobConditions.txtSOPMax", {45, 120}},
        {"frmJobConditions.txtAtmPressure", {13, 15}},
        {"frmJobConditionsZQT.PipeLength", {10, 400}},
        {"frmJobConditionsZQT.FlowRate", {10, 300}},
        {"frmJobConditionsZQT.FlowPressure", {20, 80}},
        {"frmJobConditionsZQT.StaticPressure", {20, 109}},
        {"frmJobConditionsZQT.ShockPressure", {120, 300}},
        {"frmJobConditionsZQT.txtAtmPressure", {13, 15}},
        {"frmConvertSteel.txtTotSysFluid", {50, 2000}},
        {"frmConvertSteel.txtAtmPressure", {13, 15}},
        {"frmConvertSteel.txtSOPMin", {5, 60}},
        {"frmMetric.txtAtmPressure", {90, 104}},
        {"frmMetric.txtTotSysFluid", {100, 10000}},
        {"frmMetric.txtSOPMin", {35, 275}},
        {"frmMetric.txtSOPMax", {310, 830}},
        {"frmMetric.txtSOTMin", {5, 37}},
        {"frmMetric.txtSOTMax", {66, 114}},
        {"frmMetricZQT.txtPipeLength", {3, 120}},
        {"frmMetricZQT.txtFlowRate", {40, 1100}},
        {"frmMetricZQT.txtFlowPressure", {140, 550}},
        {"frmMetricZQT.txtStaticPressure", {140, 750}},
        {"frmMetricZQT.txtShockPressure", {830, 2000}},
        {"frmMetricCalc.txtBldgHeight", {3, 30}},
        {"frmMetricCalc.txtBldgWidth", {3, 90}},
        {"frmMetricCalc.txtBldgDepth", {3, 90}},
        {"frmMetricCalc.txtVolBoiler", {40, 1000}},
        {"frmMetricCalc.txtVolOthrComp", {40, 1000}},
        {"frmMetricCalc.txtVolWtrHtr", {40, 800}},
        {"frmMetricCalc.txtPipeLength", {3, 150}},
        {"frmMetricCalc.txtChillerTons", {10, 400}},
        {"frmMetricCalc.txtPumpCapacity", {40, 1100}},
        {"frmCalcExpTSF.BldgHeight", {10, 100}},
        {"frmCalcExpTSF.BldgWidth", {20, 300}},
        {"frmCalcExpTSF.BldgDepth", {20, 300}},
        {"frmCalcExpTSF.BoilerOutput", {100, 5000}},
        {"frmCalcExpTSF.ChillerTons", {10, 500}},
        {"frmCalcExpTSF.BoilerCapacity", {10, 300}},
        {"frmCalcExpTSF.PipeCapacity", {10, 1000}},
        {"frmCalcExpTSF.AdditionalCapacity", {1, 100}},
        {"frmCalcExpTSF.txtPipeLengthItemized", {10, 500}},
        {"frmCalcExpTSF.txtCapacityItem", {1, 100}},
        {"frmCalcExpTSF.TotSysFluidCalc", {20, 4000}},
        {"frmcalcThmTSF.WtrHtrVolume", {20, 200}},
        {"frmcalcThmTSF.Pipeft", {10, 500}},
        {"frmcalcThmTSF.TotSysFluidCalc", {20, 400}},
        {"frmCalcHydTSF.PumpCapacity", {10, 300}},
        {"frmCalcHydTSF.PumpRunTime", {1, 10}},
        {"frmCalcHydTSF.TotSysFluidCalc", {10, 400}},
        {"frmGMPSelect.txtSysPressure", {10, 90}},
    };
    return ranges;
}

const QStringList kNames = {"Lindqvist Engineering", "Émile Ltd", "émile ltd", "O'Brien & Sons", "Harbour Mechanical"};
const QStringList kPipes = {"1\" Sch 40", "2\" Sch 40", "3\" Sch 40", "1-1/2\" Sch 40", "2\" Sch 80"};
const QStringList kMetricPipes = {"DN25 Sch 40", "DN50 Sch 40", "DN80 Sch 40"};

// Uniform pick; the list must not be empty, since below needs n > 0.
QString pickOf(const QStringList& list, Draw& draw) {
    return list[qsizetype(draw.below(quint64(list.size())))];
}

// A figure in [low, high) with two decimals, the last not 0, not typed before.
QString figure(const Range& r, Draw& draw, Palette& palette) {
    // Span in hundredths, e.g. {40, 99} gives 5900; a draw of 1230 ends in 0 and becomes 1231 to
    // 1239, so the box can get 52.34 but never 52.30.
    const quint64 span = quint64(std::llround((r.high - r.low) * 100.0));
    for (;;) {
        quint64 cents = draw.below(span);
        if (cents % 10 == 0) cents += 1 + draw.below(9);
        const QString text = QString::number(r.low + double(cents) / 100.0, 'f', 2);
        // A repeat is drawn again; the check is on the formatted text.
        if (palette.used.contains(text)) continue;
        palette.used.insert(text);
        return text;
    }
}

// A token of the given length that no other value of the sequence holds.
QString token(const QString& lead, int length, Draw& draw, Palette& palette) {
    // The set leaves out i, l, o, 0 and 1. The lead counts toward the length, e.g. token("T", 5)
    // gives T and four drawn characters. used is shared with figures, so a token never equals an
    // earlier figure either.
    static const QString letters = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    for (;;) {
        QString t = lead;
        while (t.size() < length) t += letters[qsizetype(draw.below(quint64(letters.size())))];
        if (palette.used.contains(t)) continue;
        palette.used.insert(t);
        return t;
    }
}

QString key(const QString& window, const QString& box) {
    return window + QLatin1Char('.') + box;
}

}  // namespace

// Only ASCII A to Z are lowered; accented letters stay, so ÉCOLE folds to École and still differs
// from ecole.
QString foldedKey(const QString& id) {
    QString out = id;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return out;
}

namespace {}  // namespace

// Picks one family of three spellings and removes random members until two or three remain. It
// then adds two distinct IDs from the four others, because takeAt removes each one it takes. The
// result holds four or five IDs.
QStringList drawJobIds(Draw& draw) {
    static const QList<QStringList> families = {{"école", "ÉCOLE", "Ecole"}, {"été", "ÉTÉ", "Ete"}};
    QStringList ids = families[qsizetype(draw.below(quint64(families.size())))];
    const int count = 2 + int(draw.below(2));
    while (ids.size() > count) ids.removeAt(qsizetype(draw.below(quint64(ids.size()))));
    // The file of work done holds some of the family already; new jobs need IDs of their own.
    QStringList more = {"Halle B", "Lycée Nord", "Quai 9", "Dépôt 4"};
    for (int i = 0; i < 2; ++i) ids << more.takeAt(qsizetype(draw.below(quint64(more.size()))));
    return ids;
}

// Draws once with a throwaway seed and Palette and keeps only whether a value came back. The
// single job ID keeps the job-ID rules from picking from an empty list. The empty used set lets
// the figure and token loops end on their first try.
bool typesInto(const QString& window, const QString& box) {
    Draw draw(0);
    Palette palette;
    palette.jobIds = {QStringLiteral("J")};
    return drawValue(window, box, draw, palette).has_value();
}

// Among spec boxes, only frmResultSpecs.txtSpecBox is a Token; any box of frmUnitTagData is a
// Token.
ValueKind valueKind(const QString& window, const QString& box) {
    if (figureRanges().contains(key(window, box))) return ValueKind::Figure;
    if (window == QLatin1String("frmUnitTagData")) return ValueKind::Token;
    if (window == QLatin1String("frmResultSpecs") && box == QLatin1String("txtSpecBox")) return ValueKind::Token;
    return ValueKind::Plain;
}

// The first rule that matches decides; the job-ID and search rules need palette.jobIds to be
// non-empty.
std::optional<QString> drawValue(const QString& window, const QString& box, Draw& draw, Palette& palette) {
    if (const auto r = figureRanges().constFind(key(window, box)); r != figureRanges().constEnd())
        return figure(*r, draw, palette);
    const QString k = key(window, box);
    if (window == QLatin1String("frmUnitTagData") &&
        (box.startsWith(QLatin1String("txtPrefix")) || box.startsWith(QLatin1String("txtSuffix"))))
        return token(QStringLiteral("T"), 5, draw, palette);
    // This matches txtSpecBox in any window.
    if (box == QLatin1String("txtSpecBox"))
        return QStringLiteral("edited ") + token(QStringLiteral("s"), 6, draw, palette);
    if (k == QLatin1String("frmJobHeader.txtJobDscrptn") || k == QLatin1String("frmJobHeader.txtJobInfo"))
        return QStringLiteral("Annex ") + token(QStringLiteral("d"), 5, draw, palette);
    if (k == QLatin1String("frmJobHeader.txtJobID")) {
        // Now and then an ID the file already holds in another case, or the reserved one.
        if (draw.chance(0.06)) return pickOf({"ECOLE", "ETE", "convert", "CONVERT"}, draw);
        // Mostly one of the sequence's jobs that is not on file: a new job is what the
        // user means to make.
        QStringList free;
        // jobsOnFile holds folded keys, so each ID is folded before the test; e.g. with ECOLE on
        // file, Ecole is not free but école is.
        for (const QString& id : palette.jobIds)
            if (!palette.jobsOnFile.contains(foldedKey(id))) free << id;
        // When no ID is free, or in the other 15 percent, the pick is from all of jobIds.
        return pickOf(!free.isEmpty() && draw.chance(0.85) ? free : palette.jobIds, draw);
    }
    if (k == QLatin1String("frmjobsearchdialog.txtJobID")) {
        const QString id = pickOf(palette.jobIds, draw);
        // Half the time only the first character of the ID.
        return draw.chance(0.5) ? id : id.left(1);
    }
    // Now and then a name of its own, so the table it is stored in tells the list it was typed for.
    if (k == QLatin1String("frmEngContMaster.txtInput") && draw.chance(0.5))
        return QStringLiteral("Kessler ") + token(QStringLiteral("n"), 5, draw, palette);
    if (box == QLatin1String("txtEng") || box == QLatin1String("txtCont") || box == QLatin1String("txtEngineer") ||
        box == QLatin1String("txtContractor") || k == QLatin1String("frmEngContMaster.txtInput"))
        return pickOf(kNames, draw);
    // Either today in the system locale's short format or a fixed ISO date.
    if (k == QLatin1String("frmjobsearchdialog.txtDate1") || k == QLatin1String("frmjobsearchdialog.txtDate2"))
        return draw.chance(0.5) ? QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)
                                : QStringLiteral("2020-01-01");
    if (box == QLatin1String("PipeIndex") || box == QLatin1String("PipeIndexCom") ||
        box == QLatin1String("txtPipeSizeItemized"))
        return pickOf(kPipes, draw);
    if (k == QLatin1String("frmMetricZQT.txtPipeIndex")) return pickOf(kMetricPipes, draw);
    if (k == QLatin1String("frmGMPSelect.txtModelNo")) return pickOf({"GMP 6-35", "GMP 17-50", "GMP 30-50"}, draw);
    // A quantity of 1, 2 or 3.
    if (k == QLatin1String("frmGMPSelect.txtQty")) return QString::number(1 + draw.below(3));
    if (k == QLatin1String("frmUserInput.txtPostalCode") || k == QLatin1String("frmValidateRep.txtPostalCode"))
        return pickOf({"55401", "02134", "98101", "60601"}, draw);
    if (k == QLatin1String("frmValidateRep.txtCompanyName") || k == QLatin1String("frmValidateRep.txtAddress1") ||
        k == QLatin1String("frmValidateRep.txtAddress2"))
        return QStringLiteral("Rep ") + token(QStringLiteral("r"), 5, draw, palette);
    // below(9000) gives 0 to 8999, so the last four digits run from 1000 to 9999.
    if (k == QLatin1String("frmValidateRep.txtPhoneNo") || k == QLatin1String("frmValidateRep.txtFAXNo"))
        return QStringLiteral("(612) 555-%1").arg(1000 + draw.below(9000));
    if (k == QLatin1String("frmUserInput.txtDefaultPSIa")) return pickOf({"14.7", "14.2", "13.9"}, draw);
    return std::nullopt;
}

}  // namespace walker
