#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi::mapper {

// Small questions the object mapper asks of values.

bool isList(const Value& v);
// Lists, plain objects and dictionaries: the values that take keys and indices.
bool isOpenValue(const Value& v);
// Whether the value has a key to enumerate: a member, an entry or an element. Records and
// scalars have none.
bool hasEnumerableKeys(const Value& v);
// Calls f(key, value) for each enumerable key, in order: members of a plain object (text
// keys), entries of a dictionary (their own keys), elements of a list (their index as text)
// and then an array's named members. f may change the source; what it adds during the walk
// may or may not be visited.
void forEachKey(const Value& v, const std::function<void(const Value& key, const Value& value)>& f);
// The value under a text key: a member of a plain object, a text-keyed dictionary entry or a
// readable field of a record; undefined when there is none.
Value readKey(const Value& v, std::string_view key);
// Whether the text holds a "." after its first character.
bool hasDotAfterFirst(std::string_view text);
// A value for the developer trace: kinds and class names, never contents, which may be
// tokens or identifiers.
std::string describe(const Value& v);
std::string messageOf(const std::exception& e);
// The value as text, null staying null.
Value textOrNull(const Value& v);
// The raw value that stands for a value: a JsonWriter's jsonValue(), else the value itself.
Value rawValueOf(const Value& v);

}  // namespace lumi::mapper
