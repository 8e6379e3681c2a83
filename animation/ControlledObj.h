#pragma once
// Objects animated by controllers: an ordered list of shared controller references, updated in
// list order with the object as their target, and stored with the object.
#include "animation/Controller.h"
#include "base/io/Object.h"
#include "base/util/PtrRefs.h"

#include <cstddef>
#include <vector>

namespace tarvo::g {

using ControllerRefs = Refs<Controller>;

class ControlledObjMixin {
public:
    ControlledObjMixin() = default;
    ControlledObjMixin(const ControlledObjMixin&) = default;
    ControlledObjMixin& operator=(const ControlledObjMixin&) = default;
    // Erases the first entry holding the controller.
    virtual void remove_controller(Controller* controller);
    virtual ~ControlledObjMixin();

    // Entries may be empty: a controller of a class without a factory reads as one.
    std::vector<ControllerRefs> m_controllers;

protected:
    // Drops the controllers marked to drop and updates the others with owner as their target.
    void update_controllers(float t, io::Object* owner);
};

class ControlledObj : public io::Object, public ControlledObjMixin {
public:
    ControlledObj() = default;
    // Copies every controller within the current copy operation onto the new object.
    ControlledObj(const ControlledObj& other);
    // Shares the source's controller objects.
    ControlledObj& operator=(const ControlledObj& other) = default;
    ~ControlledObj() override;

    void write(io::OStream& out) const override;
    // Appends the stored controllers to the list.
    void read(io::IStream& in) override;
    // Makes this object the controller's target; answers the new entry's position.
    virtual std::size_t add_controller(const ControllerRefs& controller);
    virtual void update(float t);
};

} // namespace tarvo::g
