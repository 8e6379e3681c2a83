/*
 * Builds view, projection and viewport matrices for row vectors, and inverts general 4x4 matrices.
 * The view builders meet in look_at_direction, which derives three axes by cross products and asks
 * perpendicular for a substitute when up is parallel to the view. inverse works on a copy:
 * decompose factors it once, then substitute solves for one unit vector per column. Both helpers
 * share the packed factors and the swap list, so decompose must run first.
 */
#include "animation/Matrix4.h"

#include <cmath>

namespace tarvo::math {

namespace {

constexpr int n = 4;
// Stands in for a zero pivot, so that a singular matrix still gives numbers.
constexpr float tiny_pivot = 1e-20f;

// Decomposes a in place into L and U (rows permuted as index tells).
void decompose(float a[n][n], int index[n]) {
    // Scales let pivots compare relative to their own row: in a row of 1000s the scale is 0.001,
    // so its 1000 weighs the same as a 1 in a row of ones. A zero row gets 1 to avoid dividing by
    // zero.
    float scale[n];
    for (int i = 0; i < n; ++i) {
        float largest = 0;
        for (int j = 0; j < n; ++j)
            largest = std::fmax(largest, std::fabs(a[i][j]));
        scale[i] = largest == 0 ? 1.0f : 1.0f / largest;
    }
    for (int j = 0; j < n; ++j) {
        // Above the diagonal the entries become U. They need the L factors of earlier columns, so
        // the columns must run left to right.
        for (int i = 0; i < j; ++i) {
            float sum = a[i][j];
            for (int k = 0; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        float best = 0;
        int pivot = j;
        for (int i = j; i < n; ++i) {
            float sum = a[i][j];
            for (int k = 0; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const float merit = scale[i] * std::fabs(sum);
            // On a tie the later row wins; a column of zeros therefore picks the last row, and
            // tiny_pivot then fills the diagonal.
            if (merit >= best) {
                best = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 0; k < n; ++k) {
                const float t = a[pivot][k];
                a[pivot][k] = a[j][k];
                a[j][k] = t;
            }
            // Copied one way only: row j is finished, so its scale is not read again.
            scale[pivot] = scale[j];
        }
        // Records the swap made at this step, not a final permutation; substitute has to replay
        // the swaps in the same order.
        index[j] = pivot;
        if (a[j][j] == 0)
            a[j][j] = tiny_pivot;
        if (j != n - 1) {
            // The multipliers of L go below the diagonal. Its own diagonal is 1 throughout and is
            // not stored, which leaves that place to U.
            const float inv = 1.0f / a[j][j];
            for (int i = j + 1; i < n; ++i)
                a[i][j] *= inv;
        }
    }
}

// Solves L U x = b in place.
void substitute(const float a[n][n], const int index[n], float b[n]) {
    // Marks the first nonzero entry, so leading zeros cost no sums: for the unit vector (0, 0, 1,
    // 0) without swaps, rows 0 and 1 skip the inner loop.
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const int row = index[i];
        float sum = b[row];
        b[row] = b[i];
        if (first >= 0) {
            for (int j = first; j < i; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0) {
            first = i;
        }
        b[i] = sum;
    }
    // Back substitution through U, from the last row up, since each row needs the results below
    // it. decompose leaves no zero on the diagonal to divide by.
    for (int i = n - 1; i >= 0; --i) {
        float sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

} // namespace

Vector3<float> perpendicular(const Vector3<float>& v) {
    if (v.x != 0 || v.y != 0)
        return normalized(Vector3<float>(v.y, -v.x, 0));
    if (v.z != 0)
        return normalized(Vector3<float>(0, v.z, -v.y));
    return {};
}

Matrix4<float> look_at_direction(const Vector3<float>& eye, const Vector3<float>& direction,
                                 Vector3<float> up) {
    const Vector3<float> z = normalized(direction);
    // For unit vectors a dot product of 1 or -1 means parallel; their cross product would be zero
    // and could not be normalized.
    if (std::fabs(std::fabs(dot(up, z)) - 1) < 1.1920929e-7f)
        up = perpendicular(up);
    const Vector3<float> x = normalized(cross(up, z));
    const Vector3<float> y = normalized(cross(z, x));
    Matrix4<float> r = Matrix4<float>::identity();
    r.m[0][0] = x.x;
    r.m[0][1] = y.x;
    r.m[0][2] = z.x;
    r.m[1][0] = x.y;
    r.m[1][1] = y.y;
    r.m[1][2] = z.y;
    r.m[2][0] = x.z;
    r.m[2][1] = y.z;
    r.m[2][2] = z.z;
    // Moves eye to the origin: its x becomes dot(x, eye) - dot(x, eye) = 0, and likewise for y and
    // z.
    r.m[3][0] = -dot(x, eye);
    r.m[3][1] = -dot(y, eye);
    r.m[3][2] = -dot(z, eye);
    return r;
}

Matrix4<float> look_at(const Vector3<float>& eye, const Vector3<float>& target,
                       const Vector3<float>& up) {
    return look_at_direction(eye, target - eye, up);
}

Matrix4<float> perspective_fov(float near_distance, float far_distance, float fov, float aspect) {
    const float c = 1 / std::tan(fov / 2);
    Matrix4<float> r;
    r.m[0][0] = c;
    r.m[1][1] = c * aspect;
    r.m[2][2] = far_distance / (far_distance - near_distance);
    // Copies z into w, so the later division by w shrinks distant points. With near 1 and far 101,
    // z = 1 gives depth 0 / 1 = 0 and z = 101 gives 101 / 101 = 1.
    r.m[2][3] = 1;
    r.m[3][2] = -near_distance * far_distance / (far_distance - near_distance);
    return r;
}

Matrix4<float> orthographic(float near_distance, float far_distance, float width, float height) {
    Matrix4<float> r;
    r.m[0][0] = 2 / width;
    r.m[1][1] = 2 / height;
    r.m[2][2] = 1 / (far_distance - near_distance);
    r.m[3][2] = -near_distance / (far_distance - near_distance);
    r.m[3][3] = 1;
    return r;
}

Matrix4<float> viewport(float x, float y, float width, float height, float zmin, float zmax) {
    Matrix4<float> r = Matrix4<float>::identity();
    r.m[0][0] = width / 2;
    r.m[1][1] = height / 2;
    r.m[2][2] = zmax - zmin;
    r.m[3][0] = width / 2 + x;
    r.m[3][1] = height / 2 + y;
    r.m[3][2] = zmin;
    return r;
}

std::uint32_t next_power_of_two(std::uint32_t n) {
    std::uint32_t p = 1;
    // Stops at the top bit, because another shift would give 0 and the loop would not end. So 5
    // gives 8, 0 gives 1, and anything above 0x80000000 gives 0x80000000.
    while (p < n && p != 0x80000000u)
        p <<= 1;
    return p;
}

Matrix4<float> inverse(const Matrix4<float>& matrix) {
    float a[n][n];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][j] = matrix.m[i][j];
    int index[n];
    decompose(a, index);
    Matrix4<float> result;
    for (int col = 0; col < n; ++col) {
        float unit[n] = {0, 0, 0, 0};
        unit[col] = 1;
        // Solving for unit vector col yields column col of the inverse, hence the row-wise copy
        // into that column.
        substitute(a, index, unit);
        for (int row = 0; row < n; ++row)
            result.m[row][col] = unit[row];
    }
    return result;
}

} // namespace tarvo::math
