/*
 * Turns a Step into one line of text and back, and supplies the random draws the walker makes.
 * stepText writes the kind word, the target, the quoted value and the "@" seed. parseStep reads
 * the same form with a regular expression and undoes the quoting. Both look names up in the same
 * kNames table. Draw builds uniform and weighted picks on the raw Mersenne twister output alone,
 * so equal seeds give equal picks.
 */
#include "walker/walkstep.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <utility>

namespace walker {

namespace {

// Both directions use this one table, so a new StepKind needs an entry here to be written and read
// back.
const std::array<std::pair<StepKind, const char*>, 20> kNames = {{
    {StepKind::Menu, "menu"},         {StepKind::Toolbar, "toolbar"},   {StepKind::Shortcut, "shortcut"},
    {StepKind::Click, "click"},       {StepKind::Press, "press"},       {StepKind::Type, "type"},
    {StepKind::Choose, "choose"},     {StepKind::Pick, "pick"},         {StepKind::DoublePick, "doublepick"},
    {StepKind::Tick, "tick"},         {StepKind::Close, "close"},       {StepKind::Escape, "escape"},
    {StepKind::Enter, "enter"},       {StepKind::Activate, "activate"}, {StepKind::WindowMenu, "windowmenu"},
    {StepKind::CtrlTab, "ctrltab"},   {StepKind::Help, "help"},         {StepKind::CloseHelp, "closehelp"},
    {StepKind::MenuKeys, "menukeys"}, {StepKind::Outside, "outside"},
}};

// Puts a backslash before each quote or backslash inside the value, so the value may hold either;
// parseStep drops each such backslash again.
QString quoted(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

}  // namespace

QString stepText(const Step& step) {
    QString kind;
    for (const auto& [k, name] : kNames)
        if (k == step.kind) kind = QLatin1String(name);
    QString target = step.window;
    // Window and control join with a dot, e.g. frmJobConditions and txtSOTMin give
    // frmJobConditions.txtSOTMin; a main-window step has only its control.
    if (!step.control.isEmpty()) target += (target.isEmpty() ? QString() : QStringLiteral(".")) + step.control;
    QString line = kind;
    if (!target.isEmpty()) line += QLatin1Char(' ') + target;
    if (!step.value.isEmpty()) line += QLatin1Char(' ') + quoted(step.value);
    return line + QStringLiteral(" @") + QString::number(step.answers);
}

std::optional<Step> parseStep(const QString& line) {
    // Groups are the kind word, an optional target of word characters and dots, an optional quoted
    // value with backslash escapes, and the decimal seed; a line of any other shape is refused.
    static const QRegularExpression form(
        QStringLiteral(R"re(^\s*(\w+)(?:\s+([\w.]+))?(?:\s+"((?:[^"\\]|\\.)*)")?\s+@(\d+)\s*$)re"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch()) return std::nullopt;
    Step step;
    bool known = false;
    for (const auto& [k, name] : kNames)
        if (m.captured(1) == QLatin1String(name)) {
            step.kind = k;
            known = true;
        }
    if (!known) return std::nullopt;
    const QString target = m.captured(2);
    const qsizetype dot = target.indexOf(QLatin1Char('.'));
    // Menu and toolbar names go whole into control, as stepText writes them without a window;
    // other targets split at the first dot.
    const bool mainWindow = step.kind == StepKind::Menu || step.kind == StepKind::Toolbar;
    if (mainWindow)
        step.control = target;
    else if (dot < 0)
        step.window = target;
    else {
        step.window = target.left(dot);
        step.control = target.mid(dot + 1);
    }
    QString value;
    const QString raw = m.captured(3);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('\\') && i + 1 < raw.size()) ++i;
        value += raw[i];
    }
    step.value = value;
    step.answers = m.captured(4).toULongLong();
    return step;
}

// limit is the largest multiple of n that fits in 64 bits; e.g. n = 10 gives limit
// 18446744073709551610, so the top six values are drawn again and each remainder 0 to 9 comes from
// equally many values.
quint64 Draw::below(quint64 n) {
    // Rejection keeps every value equally likely.
    const quint64 limit = ~quint64(0) - (~quint64(0) % n);
    quint64 x;
    do x = engine_();
    while (x >= limit);
    return x % n;
}

size_t Draw::weighted(const std::vector<double>& weights) {
    // Weights in millionths, so the pick is an integer draw.
    std::vector<quint64> w;
    quint64 total = 0;
    for (double x : weights) {
        // Rounds to millionths and adds 1, so a weight of 0 still has a slight chance; e.g. {0.5,
        // 1.5} become {500001, 1500001}, total 2000002, and r below 500001 picks index 0.
        const quint64 v = quint64(x * 1e6 + 0.5) + 1;
        w.push_back(v);
        total += v;
    }
    quint64 r = below(total);
    for (size_t i = 0; i < w.size(); ++i) {
        if (r < w[i]) return i;
        r -= w[i];
    }
    return w.size() - 1;
}

}  // namespace walker
