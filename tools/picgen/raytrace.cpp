// A small ray tracer: spheres, a checkered floor and a torus, with shadows and reflections.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "draw.h"
#include "painters.h"

namespace {

// A small recursive ray tracer. Each painter fills a Scene with objects, lights and sky colours,
// and Render sends four rays through every pixel. Shade asks Trace for the nearest hit, adds up
// the light there and calls itself for mirror reflections. V3 serves for points, directions and
// colours alike; colours stay linear and may exceed 1 until Render converts them to bytes.
// Directions passed to Intersect must have unit length, since its formulas leave out the division
// by their square.
struct V3 {
  double X = 0, Y = 0, Z = 0;
  V3 operator+(V3 o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
  V3 operator-(V3 o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
  V3 operator*(double f) const { return {X * f, Y * f, Z * f}; }
  V3 operator*(V3 o) const { return {X * o.X, Y * o.Y, Z * o.Z}; }
};
double Dot(V3 a, V3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
V3 Cross(V3 a, V3 b) { return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X}; }
// The vector must not be zero, as its length is the divisor.
V3 Norm(V3 a) { return a * (1.0 / std::sqrt(Dot(a, a))); }
// The hex value is taken as linear light, so Render's 1/1.8 power shows it brighter: 0x80 at full
// light comes out as 174.
V3 Colour(uint32_t hex) { return {(hex >> 16 & 255) / 255.0, (hex >> 8 & 255) / 255.0, (hex & 255) / 255.0}; }

// A new shape needs a case in both Intersect and NormalAt; without one it is never hit.
enum class Shape { Sphere, Floor, Torus };

// The scenes fill this by position, so the order of the fields matters. A floor uses only the
// height of Centre, and a sphere ignores Tube and Tilt.
struct Object {
  Shape Kind;
  V3 Centre;
  double Radius = 1, Tube = 0.3;  // the torus: ring radius and tube radius, lying flat
  V3 Tint, Tint2;                 // Tint2: the second colour of the checkers
  // Reflect is the share, 0 to 1, of the colour taken from the mirror ray. Shine is the
  // highlight's exponent: larger is smaller and sharper, 0 turns it off.
  double Reflect = 0, Shine = 0;
  // A positive tilt raises the side towards +z, where the cameras stand, and a negative one lowers
  // it.
  double Tilt = 0;  // the torus turned about the x axis, in radians
};

struct Light {
  V3 Pos, Colour;
};

struct Scene {
  std::vector<Object> Objects;
  std::vector<Light> Lights;
  V3 SkyTop, SkyBottom;
  double Ambient = 0.12;
};

struct Hit {
  double T;
  V3 Point, Normal;
  // Points into the scene's Objects, so it holds only while that vector is unchanged.
  const Object* Obj;
};

// Turns the point into the torus's own frame, then measures to the ring and takes off the tube;
// the result is negative inside. With ring 1.3, tube 0.5 and no tilt, a point 2 out in the ring's
// plane gives 0.7 - 0.5 = 0.2.
double TorusDistance(const Object& o, V3 p) {
  const V3 d = p - o.Centre;
  const double c = std::cos(o.Tilt), s = std::sin(o.Tilt);
  const V3 q{d.X, d.Y * c - d.Z * s, d.Y * s + d.Z * c};
  const double ring = std::hypot(q.X, q.Z) - o.Radius;
  return std::hypot(ring, q.Y) - o.Tube;
}

std::optional<double> Intersect(const Object& o, V3 from, V3 dir) {
  switch (o.Kind) {
    case Shape::Sphere: {
      const V3 oc = from - o.Centre;
      const double b = Dot(oc, dir), c = Dot(oc, oc) - o.Radius * o.Radius;
      const double disc = b * b - c;
      if (disc < 0) return std::nullopt;
      const double s = std::sqrt(disc);
      // The nearer crossing wins; the farther one serves rays that start inside the sphere. From 5
      // away, aimed at the centre of a unit sphere, b = -5 and c = 24 give crossings at 4 and 6.
      if (-b - s > 1e-4) return -b - s;
      if (-b + s > 1e-4) return -b + s;
      return std::nullopt;
    }
    case Shape::Floor: {
      if (std::abs(dir.Y) < 1e-9) return std::nullopt;
      const double t = (o.Centre.Y - from.Y) / dir.Y;
      if (t > 1e-4) return t;
      return std::nullopt;
    }
    case Shape::Torus: {
      // Sphere tracing the distance field, after a bounding sphere test.
      const V3 oc = from - o.Centre;
      const double bound = o.Radius + o.Tube + 0.01;
      const double b = Dot(oc, dir), c = Dot(oc, oc) - bound * bound;
      if (b * b - c < 0) return std::nullopt;
      // Marching starts where the ray enters the bounding sphere, or just ahead of the origin if
      // that is already inside. When the sphere lies wholly behind, the exit distance is negative
      // and the loop never runs.
      double t = std::max(1e-3, -b - std::sqrt(b * b - c));
      for (int i = 0; i < 160 && t < -b + std::sqrt(b * b - c); ++i) {
        const double d = TorusDistance(o, from + dir * t);
        if (d < 1e-5) return t;
        // The distance to the surface is a step that cannot jump over it.
        t += d;
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

V3 NormalAt(const Object& o, V3 p) {
  switch (o.Kind) {
    case Shape::Sphere:
      return Norm(p - o.Centre);
    case Shape::Floor:
      return {0, 1, 0};
    case Shape::Torus: {
      const double e = 1e-4;
      // The slope of the distance field, by central differences. Dividing by 2e is unnecessary
      // because Norm removes the scale.
      return Norm({TorusDistance(o, p + V3{e, 0, 0}) - TorusDistance(o, p - V3{e, 0, 0}),
                   TorusDistance(o, p + V3{0, e, 0}) - TorusDistance(o, p - V3{0, e, 0}),
                   TorusDistance(o, p + V3{0, 0, e}) - TorusDistance(o, p - V3{0, 0, e})});
    }
  }
  return {0, 1, 0};
}

std::optional<Hit> Trace(const Scene& s, V3 from, V3 dir) {
  std::optional<Hit> best;
  for (const Object& o : s.Objects) {
    const auto t = Intersect(o, from, dir);
    if (t && (!best || *t < best->T)) best = Hit{*t, {}, {}, &o};
  }
  // Point and normal are worked out for the winner only, which spares the costly torus normal for
  // hidden objects.
  if (best) {
    best->Point = from + dir * best->T;
    best->Normal = NormalAt(*best->Obj, best->Point);
  }
  return best;
}

V3 Shade(const Scene& s, V3 from, V3 dir, int depth) {
  const auto hit = Trace(s, from, dir);
  if (!hit) {
    // Sky blend by steepness: a level ray takes 0.3 of SkyTop, and from dir.Y = 0.4375 upwards it
    // is SkyTop alone.
    const double t = std::clamp(dir.Y * 1.6 + 0.3, 0.0, 1.0);
    return s.SkyBottom * (1 - t) + s.SkyTop * t;
  }
  const Object& o = *hit->Obj;
  V3 base = o.Tint;
  if (o.Kind == Shape::Floor) {
    // The floor call matters for negative coordinates: a plain int cast would put -0.5 and 0.5 in
    // the same square and double the width of those along the axes.
    const bool odd = (int(std::floor(hit->Point.X)) + int(std::floor(hit->Point.Z))) & 1;
    base = odd ? o.Tint2 : o.Tint;
  }
  V3 colour = base * s.Ambient;
  for (const Light& l : s.Lights) {
    const V3 toLight = l.Pos - hit->Point;
    const double dist = std::sqrt(Dot(toLight, toLight));
    const V3 ld = toLight * (1 / dist);
    const double diffuse = Dot(hit->Normal, ld);
    if (diffuse <= 0) continue;
    // Starting 1e-3 off the surface keeps the point from shadowing itself. A blocker farther than
    // the light casts no shadow.
    const auto blocker = Trace(s, hit->Point + hit->Normal * 1e-3, ld);
    if (blocker && blocker->T < dist) continue;
    colour = colour + base * l.Colour * diffuse;
    if (o.Shine > 0) {
      // The ray runs towards the surface, so subtracting it gives the direction halfway between
      // light and viewer.
      const V3 half = Norm(ld - dir);
      colour = colour + l.Colour * std::pow(std::max(0.0, Dot(hit->Normal, half)), o.Shine);
    }
  }
  // The camera ray has depth 0, so at most four reflections follow; this ends the recursion
  // between facing mirrors.
  if (o.Reflect > 0 && depth < 4) {
    const V3 r = dir - hit->Normal * (2 * Dot(dir, hit->Normal));
    colour = colour * (1 - o.Reflect) + Shade(s, hit->Point + hit->Normal * 1e-3, r, depth + 1) * o.Reflect;
  }
  // Fog towards the horizon keeps the far checkers from flickering.
  const double fog = 1 - std::exp(-hit->T * 0.012);
  const V3 sky = s.SkyBottom;
  return colour * (1 - fog) + sky * fog;
}

// The angle fov is in radians and spans the width. The view must not point straight up or down, or
// the cross product is zero and Norm divides by it.
RgbImage Render(const Scene& s, int w, int h, V3 eye, V3 at, double fov) {
  const V3 forward = Norm(at - eye), right = Norm(Cross(forward, {0, 1, 0})), up = Cross(right, forward);
  const double scale = std::tan(fov / 2);
  RgbImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      V3 sum;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx) {
          const double u = (2 * (x + 0.25 + 0.5 * sx) / w - 1) * scale;
          const double v = (1 - 2 * (y + 0.25 + 0.5 * sy) / h) * scale * h / w;
          sum = sum + Shade(s, eye, Norm(forward + right * u + up * v), 0);
        }
      // Samples are averaged as linear light before the power curve in ch, which clips anything
      // brighter than 1.
      sum = sum * 0.25;
      auto ch = [](double c) {
        return uint8_t(std::clamp(int(std::pow(std::clamp(c, 0.0, 1.0), 1 / 1.8) * 255 + 0.5), 0, 255));
      };
      img.At(x, y) = {ch(sum.X), ch(sum.Y), ch(sum.Z)};
    }
  return img;
}

Object Sphere(V3 c, double r, uint32_t tint, double reflect, double shine) {
  return {Shape::Sphere, c, r, 0, Colour(tint), {}, reflect, shine};
}
Object Floor(double y, uint32_t a, uint32_t b, double reflect) {
  return {Shape::Floor, {0, y, 0}, 0, 0, Colour(a), Colour(b), reflect, 0};
}

}  // namespace

RgbImage PaintSpheresOnChecker(int w, int h) {
  Scene s;
  s.Objects = {Floor(0, 0xE8E8E8, 0x202090, 0.25),
               Sphere({0, 1, 0}, 1, 0xD02020, 0.3, 60),
               Sphere({-2.3, 0.7, 1}, 0.7, 0x20C040, 0.2, 40),
               Sphere({2.1, 0.8, 0.6}, 0.8, 0x2060F0, 0.35, 80),
               Sphere({0.9, 0.45, 2.2}, 0.45, 0xF0C020, 0.2, 30),
               Sphere({-0.8, 1.6, -2.8}, 1.6, 0xC0C0C0, 0.75, 120)};
  s.Lights = {{{-6, 9, 6}, {0.9, 0.9, 0.85}}, {{6, 5, 4}, {0.3, 0.3, 0.4}}};
  s.SkyTop = Colour(0x1030A0);
  s.SkyBottom = Colour(0xA0C0F0);
  return Render(s, w, h, {0, 2.4, 7.5}, {0, 0.8, 0}, 1.0);
}

RgbImage PaintMirrorSpheres(int w, int h) {
  Scene s;
  // The two mirror balls are 0.1 apart, so they reflect each other until the depth limit.
  s.Objects = {Floor(0, 0x303030, 0xD0D0D0, 0.1), Sphere({-1.05, 1, 0}, 1, 0xC0C8D0, 0.85, 200),
               Sphere({1.05, 1, 0}, 1, 0xD0C0A0, 0.85, 200), Sphere({0, 0.5, 1.4}, 0.5, 0xE03030, 0.3, 80),
               Sphere({0, 2.6, -0.2}, 0.6, 0x30A0E0, 0.6, 100)};
  s.Lights = {{{3, 8, 6}, {1, 0.95, 0.9}}};
  s.SkyTop = Colour(0x200830);
  s.SkyBottom = Colour(0xF08040);
  return Render(s, w, h, {0.4, 1.6, 5.5}, {0, 1.1, 0}, 0.95);
}

RgbImage PaintShadowScene(int w, int h) {
  Scene s;
  s.Objects = {Floor(0, 0xD8C8A8, 0xB0A080, 0.0),
               Sphere({-1.5, 1.1, 0}, 1.1, 0x3050D0, 0.1, 40),
               Sphere({1.2, 0.8, -0.8}, 0.8, 0xD05020, 0.1, 40),
               Sphere({0.5, 0.4, 1.4}, 0.4, 0x40B040, 0.05, 20),
               {Shape::Torus, {2.2, 0.3, 1.4}, 0.6, 0.3, Colour(0xE0E0E0), {}, 0.2, 60}};
  s.Lights = {{{-5, 7, 3}, {0.7, 0.65, 0.55}}, {{5, 6, 5}, {0.45, 0.5, 0.6}}};
  s.SkyTop = Colour(0x5070A0);
  s.SkyBottom = Colour(0xD8D0C8);
  s.Ambient = 0.18;
  return Render(s, w, h, {0, 3.5, 7}, {0.2, 0.6, 0}, 1.0);
}

RgbImage PaintShinyTorus(int w, int h) {
  Scene s;
  s.Objects = {{Shape::Torus, {0, 1.3, 0}, 1.3, 0.5, Colour(0xD0A020), {}, 0.35, 90, -0.3},
               Floor(0, 0x402060, 0x201030, 0.3)};
  s.Lights = {{{-4, 6, 5}, {1, 0.95, 0.85}}, {{4, 3, 3}, {0.35, 0.4, 0.6}}};
  s.SkyTop = Colour(0x000010);
  s.SkyBottom = Colour(0x402060);
  return Render(s, w, h, {0, 3.4, 6.2}, {0, 1.1, 0}, 0.9);
}

RgbImage PaintTorusOverFloor(int w, int h) {
  Scene s;
  // The hole has a radius of 1.4 - 0.45 = 0.95, leaving room for the ball of 0.5 at the same
  // centre.
  s.Objects = {{Shape::Torus, {0, 2.0, 0}, 1.4, 0.45, Colour(0x20C0E0), {}, 0.25, 120, 1.15},
               Floor(0, 0x101018, 0x383850, 0.55),
               Sphere({0, 2.0, 0}, 0.5, 0xF04080, 0.4, 100)};
  s.Lights = {{{-3, 7, 5}, {1, 0.9, 1}}, {{5, 2, -3}, {0.5, 0.3, 0.6}}};
  s.SkyTop = Colour(0x000000);
  s.SkyBottom = Colour(0x281840);
  return Render(s, w, h, {0, 2.4, 6.5}, {0, 1.6, 0}, 0.9);
}

// The title screen's scene: a big chrome ball among coloured ones on a red and white floor that
// runs to the horizon, under a night-blue sky.
RgbImage PaintTitleScene(int w, int h) {
  Scene s;
  s.Objects = {Floor(0, 0xF0F0F0, 0xB01818, 0.3),
               Sphere({0, 1.25, 0}, 1.25, 0xC8D0D8, 0.82, 160),
               Sphere({-2.9, 0.75, 0.9}, 0.75, 0xD02020, 0.25, 60),
               Sphere({2.9, 0.75, 0.7}, 0.75, 0x2060F0, 0.3, 80),
               Sphere({-1.5, 0.4, 2.4}, 0.4, 0xF0C020, 0.3, 50),
               Sphere({1.6, 0.45, 2.6}, 0.45, 0x20C040, 0.3, 50),
               Sphere({4.6, 0.5, -3.5}, 0.5, 0xC8D0D8, 0.8, 160),
               Sphere({-4.8, 0.6, -3.0}, 0.6, 0xC8D0D8, 0.8, 160)};
  s.Lights = {{{-6, 9, 7}, {0.95, 0.92, 0.85}}, {{6, 4, 5}, {0.3, 0.3, 0.45}}};
  // Keep this nearly black: PaintStars skips pixels whose channels add up to more than 120, and
  // this one comes out at about 37.
  s.SkyTop = Colour(0x000008);
  s.SkyBottom = Colour(0x3050B0);
  s.Ambient = 0.14;
  return Render(s, w, h, {0, 1.7, 9.5}, {0, 1.3, 0}, 1.05);
}
