#pragma once
// The rotation quaternion of animation tracks: x, y, z and the scalar part w, in the order in
// which files store them.
namespace tarvo::math {

template <class T> struct Quaternion {
    T x{};
    T y{};
    T z{};
    // A default quaternion is the identity rotation, so a track without keys turns nothing.
    T w{1};
    Quaternion() = default;
    Quaternion(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
};
using QuaternionF = Quaternion<float>;

} // namespace tarvo::math
