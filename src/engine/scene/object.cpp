#include "engine/scene/object.h"

#include <stdexcept>
#include <string>

Object* Object::Twin() {
    return m_twin ? m_twin : this;
}

void ThrowNoObject(const char* where) {
    throw std::logic_error(std::string("a handle leads to no object: ") + where);
}
