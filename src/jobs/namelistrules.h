#pragma once
// The engineer and contractor lists: which list a window's Tag names, the texts the list
// window shows for it, which name Save and Delete may act on, and where a name picked in
// the pick list goes. Plain functions, so tests call them without a window.
#include "jobs/jobheaderstore.h"

#include <QString>
#include <optional>

namespace jobs {

// "Contractors" names the contractors; any other Tag counts as engineers.
NameList listOfTag(const QString& tag);
// The table behind a list (one of a fixed pair, never taken from input).
QString listTableName(NameList list);
// The list a table name names ("tblEngineer" or "tblContractor", in any case), or nothing.
std::optional<NameList> listOfTable(const QString& table);
// Panel 1 text while the list is shown.
QString listStatusText(NameList list);

// The name Save or Delete acts on: nothing for an empty or blank entry.
std::optional<QString> nameToStore(const QString& entry);

// Where the pick list writes a picked name: the caller window and its box.
struct PickTarget {
    QString window, box;
};
// The target of a caller key, or nothing for a key that names no caller.
std::optional<PickTarget> pickTarget(const QString& callerKey);

}  // namespace jobs
