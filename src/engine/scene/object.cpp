#include "engine/scene/object.h"

#include <stdexcept>
#include <string>

Object* Object::Twin() {
    return m_twin ? m_twin : this;
}

// Read on, a handle to nothing would go through a null or freed pointer and crash the game without a word of where.
void ThrowNoObject(const char* where) {
    throw std::logic_error(std::string("a handle leads to no object: ") + where);
}
