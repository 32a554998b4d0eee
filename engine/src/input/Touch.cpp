/*
 * Holds one touch's id with its start, previous and current positions, which are equal until
 * moveTo() shifts the current one to previous.
 */
#include "engine/Touch.h"

#include "engine/Node.h"

namespace engine {

Touch* Touch::create(int id, const Point& designLocation) {
    Touch* touch = new Touch();
    touch->id_ = id;
    touch->location_ = touch->previous_ = touch->start_ = designLocation;
    return finishCreate(touch, true);
}

void Touch::moveTo(const Point& designLocation) {
    previous_ = location_;
    location_ = designLocation;
}

} // namespace engine
