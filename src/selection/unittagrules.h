#pragma once
// Unit tags: a job tank stands for Qty units of one model, and units 1 to 10 may each
// carry a tag in tblJobData.TagID01 .. TagID10. The tags window writes a tag as prefix,
// hyphen, suffix; "-" alone or Null means no tag. The schedule shows the tank ID, a dot
// and the unit number for a unit without a tag (also for units past the tenth, which
// have no field).
#include <QString>
#include <QVariant>

namespace selection {

inline constexpr int kTaggedUnits = 10;
inline constexpr int kTagPartLength = 5;  // each box of the tags window

// The number of units of a stored Qty: whole (rounded half to even), at most 32,767 (a
// 16-bit count); Null, a text or a negative count is no unit.
int unitCount(const QVariant& qty);

// "TagID01" .. "TagID10"; "" for a unit outside 1..10.
QString tagField(int unit);

// Whether a stored tag names the unit: neither Null nor "-".
bool isSetTag(const QVariant& stored);

struct TagParts {
    QString prefix;
    QString suffix;
    bool operator==(const TagParts&) const = default;
};
// How the tags window shows a stored tag: split at its first hyphen (the suffix keeps
// any further hyphen), or after the fifth character when it has none; each part cut to
// the five characters its box holds. No tag gives two empty parts.
TagParts splitTag(const QVariant& stored);
// The stored form of a tag the user typed: prefix, hyphen, suffix.
QString joinTag(const TagParts& parts);

// The tag a unit shows in the schedule: the stored tag when it is set, else
// tankId.unit (unit 1 of J7.2 is J7.2.1).
QString scheduleTag(const QString& tankId, int unit, const QVariant& stored);

}  // namespace selection
