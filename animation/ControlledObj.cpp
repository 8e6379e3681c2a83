/*
 * Keeps an object's controllers through updating, copying and storing. Controllers are shared
 * references, so copying and reading both track which ones they have already met and join the
 * existing reference instead of making a second owner. Empty entries are kept throughout, which
 * preserves the positions of the others.
 */
#include "animation/ControlledObj.h"

#include "base/io/CopyContext.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"

#include <memory>

namespace tarvo::g {

void ControlledObjMixin::remove_controller(Controller* controller) {
    for (auto it = m_controllers.begin(); it != m_controllers.end(); ++it)
        if (it->get() == controller) {
            m_controllers.erase(it);
            return;
        }
}

ControlledObjMixin::~ControlledObjMixin() = default;

void ControlledObjMixin::update_controllers(float t, io::Object* owner) {
    for (std::size_t i = 0; i < m_controllers.size();) {
        Controller* controller = m_controllers[i].get();
        if (!controller) {
            ++i;
            continue;
        }
        if (controller->m_drop) {
            // The index stays put after an erase: with A, B and C where B is marked, C moves to
            // index 1 and is handled in the next turn.
            m_controllers.erase(m_controllers.begin() + std::ptrdiff_t(i));
            continue;
        }
        // Set before each update because assignment shares controllers between objects, and the
        // last owner to update may have been another one.
        controller->m_target = owner;
        controller->update(t);
        ++i;
    }
}

// The mixin starts empty instead of being copied, since its copy would share the source's
// controllers; the loop below fills the list with clones.
ControlledObj::ControlledObj(const ControlledObj& other) : io::Object(other), ControlledObjMixin() {
    std::unique_ptr<CopyContext> own;
    CopyContext* context = CopyContext::current();
    // A copy nested in a larger one uses the running context, so a controller shared by several
    // copied objects is cloned once and stays shared among the copies.
    if (!context) {
        own = std::make_unique<CopyContext>();
        context = own.get();
    }
    // Controllers aimed at the source find this object as the copy of their target, so no
    // stray copy of the source is made through its factory.
    if (!context->find_copy(&other))
        context->add_copy(&other, this);
    for (const ControllerRefs& source : other.m_controllers) {
        ControllerRefs copy;
        if (source) {
            copy = context->find_refs_copy(source.get());
            if (!copy) {
                copy.reset(clone(source.get()));
                context->add_refs_copy(source.get(), copy);
            }
        }
        add_controller(copy);
    }
}

ControlledObj::~ControlledObj() = default;

void ControlledObj::write(io::OStream& out) const {
    // Empty entries count and are written too, so the count matches the records that follow.
    io::write_pod4(out, std::int32_t(m_controllers.size()));
    for (const ControllerRefs& controller : m_controllers) {
        if (!out.good())
            return;
        io::write_object(out, controller.get());
    }
}

void ControlledObj::read(io::IStream& in) {
    std::int32_t count = 0;
    if (!io::read_pod4(in, count) || in.fail() || count <= 0)
        return;
    // Every record takes at least its id.
    if (!in.check_length(count, 4, "Controller count"))
        return;
    io::stream::BoostRegistry& table = in.shared_refs();
    for (std::int32_t i = 0; i < count; ++i) {
        Controller* controller = io::read_object<Controller>(in);
        if (in.fail()) {
            // A controller whose body failed has no owner yet: the stream takes it back.
            if (controller && in.newly_read(controller))
                in.discard_new_object();
            // Controllers appended before the failure stay in the list.
            return;
        }
        ControllerRefs entry;
        if (controller) {
            // A controller met again in this stream joins the reference made for it, so that
            // it is never owned twice.
            if (PtrRefs* known = table.block_of(static_cast<const io::Object*>(controller))) {
                entry.reset(controller, known);
            } else if (in.newly_read(controller)) {
                entry.reset(controller);
                table.hold_block(entry.refs());
                // The lookup above uses the same cast to io::Object, so both see the same address
                // as key.
                table.set_block_of(static_cast<const io::Object*>(controller), entry.refs());
            } else {
                in.fail_with("Controller that another object of the stream owns.");
                return;
            }
        }
        // The target is not set here, unlike in add_controller; update_controllers sets it before
        // the controller is used.
        m_controllers.push_back(entry);
    }
}

std::size_t ControlledObj::add_controller(const ControllerRefs& controller) {
    if (controller)
        controller->m_target = this;
    m_controllers.push_back(controller);
    // The position holds only until an earlier entry is erased, by remove_controller or by an
    // update that drops one.
    return m_controllers.size() - 1;
}

void ControlledObj::update(float t) {
    update_controllers(t, this);
}

} // namespace tarvo::g
