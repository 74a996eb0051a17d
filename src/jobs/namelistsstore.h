#pragma once
// The engineer and contractor lists in the user file: all names of a list, the size of
// its name field, and the addition and deletion of one name. Names are ordered as the
// user's language does, case aside (nameorder.h), and matched as the file's key matches
// them (filekeys.h): "EMILE LTD" is "Emile Ltd" in every language, while "émile ltd" is
// another name than "Émile Ltd", which the file holds beside it.
// One connection for the procedure that made the store; every value bound; a database
// failure throws platform::Error.
#include "jobs/jobheaderstore.h"
#include "platform/connection.h"

#include <QStringList>
#include <optional>

namespace jobs {

// The rowid of the first row (in the order added) that holds the name, or nothing.
std::optional<qint64> firstRowOfName(platform::Connection& cn, NameList list, const QString& name);

class NameListStore {
public:
    NameListStore();

    // The names in alphabetical order, without regard to case; the same name twice in
    // the order they were added.
    QStringList names(NameList list);
    int nameSize(NameList list);
    bool contains(NameList list, const QString& name);
    // Adds the name when it is not on the list; true when a row was added.
    bool add(NameList list, const QString& name);
    // Deletes the first row with that name; false when there was none.
    bool remove(NameList list, const QString& name);

private:
    platform::Connection cn_;
};

}  // namespace jobs
