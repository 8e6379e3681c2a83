#include "animation/Matrix4.h"

#include <cmath>

namespace tarvo::math {

namespace {

constexpr int n = 4;
// Stands in for a zero pivot, so that a singular matrix still gives numbers.
constexpr float tiny_pivot = 1e-20f;

// Decomposes a in place into L and U (rows permuted as index tells).
void decompose(float a[n][n], int index[n]) {
    float scale[n];
    for (int i = 0; i < n; ++i) {
        float largest = 0;
        for (int j = 0; j < n; ++j)
            largest = std::fmax(largest, std::fabs(a[i][j]));
        scale[i] = largest == 0 ? 1.0f : 1.0f / largest;
    }
    for (int j = 0; j < n; ++j) {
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
            scale[pivot] = scale[j];
        }
        index[j] = pivot;
        if (a[j][j] == 0)
            a[j][j] = tiny_pivot;
        if (j != n - 1) {
            const float inv = 1.0f / a[j][j];
            for (int i = j + 1; i < n; ++i)
                a[i][j] *= inv;
        }
    }
}

// Solves L U x = b in place.
void substitute(const float a[n][n], const int index[n], float b[n]) {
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
    for (int i = n - 1; i >= 0; --i) {
        float sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

} // namespace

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
        substitute(a, index, unit);
        for (int row = 0; row < n; ++row)
            result.m[row][col] = unit[row];
    }
    return result;
}

} // namespace tarvo::math
