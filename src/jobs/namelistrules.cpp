/*
 * Maps between a list window's Tag, the list's table name and its status text, checks whether an
 * entry may be saved or deleted, and resolves a pick-list caller key through a fixed table of
 * windows and boxes.
 */
#include "jobs/namelistrules.h"

namespace jobs {

NameList listOfTag(const QString& tag) {
    return tag == QLatin1String("Contractors") ? NameList::Contractor : NameList::Engineer;
}

QString listTableName(NameList list) {
    return list == NameList::Contractor ? QStringLiteral("tblContractor") : QStringLiteral("tblEngineer");
}

std::optional<NameList> listOfTable(const QString& table) {
    // Engineers are tested first; the comparison ignores case, so "TBLENGINEER" also names the
    // engineer list.
    if (table.compare(QLatin1String("tblEngineer"), Qt::CaseInsensitive) == 0) return NameList::Engineer;
    if (table.compare(QLatin1String("tblContractor"), Qt::CaseInsensitive) == 0) return NameList::Contractor;
    return std::nullopt;
}

QString listStatusText(NameList list) {
    return list == NameList::Contractor ? QStringLiteral("Add/edit/delete contractors")
                                        : QStringLiteral("Add/edit/delete engineers");
}

std::optional<QString> nameToStore(const QString& entry) {
    // Only the test trims: " Acme " is stored with its spaces, while "   " gives nothing.
    if (entry.trimmed().isEmpty()) return std::nullopt;
    return entry;
}

std::optional<PickTarget> pickTarget(const QString& callerKey) {
    struct Row {
        const char *key, *window, *box;
    };
    // Each key is a caller window's name followed by the list it picks from, e.g.
    // "frmJobHeaderEngineer" writes into txtEng of frmJobHeader.
    static const Row rows[] = {
        {"frmUserInputContractor", "frmUserInput", "txtCont"},
        {"frmUserInputEngineer", "frmUserInput", "txtEng"},
        {"frmJobHeaderContractor", "frmJobHeader", "txtCont"},
        {"frmJobHeaderEngineer", "frmJobHeader", "txtEng"},
    };
    // The key must match exactly, case included; an unknown key gives nothing.
    for (const Row& r : rows)
        if (callerKey == QLatin1String(r.key))
            return PickTarget{QString::fromLatin1(r.window), QString::fromLatin1(r.box)};
    return std::nullopt;
}

}  // namespace jobs
