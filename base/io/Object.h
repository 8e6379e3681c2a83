#pragma once
// The interface of every class whose objects live in object streams.

namespace tarvo::io {

class OStream;
class IStream;

class Object {
public:
    // A body starts with the class's own version number; readers branch on it.
    virtual void write(OStream& out) const = 0;
    virtual void read(IStream& in) = 0;
    virtual ~Object() = default;
};

} // namespace tarvo::io
