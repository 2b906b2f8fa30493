#pragma once
// A 3-float vector: positions, scales and offsets in world or layout units.
// Its JSON form is {"x":..,"y":..,"z":..}.

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    template <class V> void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
};
