#pragma once

namespace lumi {

// What kind of class a ClassInfo describes, as the object mapper tells them apart.
enum class ClassKind {
    Primitive,  // Boolean, int, uint, Number, String
    Date,
    Open,       // plain object, array, dictionary and typed lists: they take any key or index
    ByteArray,
    Class,      // a class held as a value
    Function,
    Record,     // every application class with declared fields
    Interface,  // named and implemented, never instantiated
};

}  // namespace lumi
