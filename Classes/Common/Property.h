#pragma once
// A field of a state object with a virtual getter and setter, declared together so the field
// order and the order of the accessors in the virtual table follow the declaration order.
// The field starts value-initialised; the owner's constructor sets the documented defaults.
#include <utility>

#define GAME_PROPERTY(Type, field, Name)                                    \
protected:                                                                  \
    Type field{};                                                           \
                                                                            \
public:                                                                     \
    virtual Type get##Name() const { return field; }                        \
    virtual void set##Name(Type value) { field = std::move(value); }
