// Lightmaps. Light is sampled at twice their resolution and filtered down, which softens the edges of shadows.
#include <algorithm>
#include <map>

#include "kit/map/parallel.h"
#include "kit/map/stages.h"

namespace kit::bsp {
namespace {

constexpr double kLift = 0.25;  // How far samples keep from their face and from the walls around it.

bool Holds(const Facet& facet, Point point, double margin) {
    Point from = facet.polygon.back();
    for (const Point& to : facet.polygon) {
        if (Dot(point - from, Cross(facet.plane.normal, to - from)) < margin * Length(to - from)) return false;
        from = to;
    }
    return true;
}

Point NearestOnOutline(const Polygon& polygon, Point point) {
    Point best = polygon.back(), from = polygon.back();
    for (const Point& to : polygon) {
        const Point nearest = NearestOnSegment(point, from, to);
        if (Dot(nearest - point, nearest - point) < Dot(best - point, best - point)) best = nearest;
        from = to;
    }
    return best;
}

Point AtTexel(const Face& face, double s, double t) {
    const Point u = Widen(face.axes[0].direction), v = Widen(face.axes[1].direction), n = face.plane.normal;
    const Point sum = Cross(v, n) * (s - face.axes[0].offset) + Cross(n, u) * (t - face.axes[1].offset) +
                      Cross(u, v) * face.plane.distance;
    return sum / Dot(u, Cross(v, n));
}

// Where in the world the light of a face is sampled: on its luxels, between them, and half a step around them. Samples
// beyond its edge make neighbouring faces agree, but one that a wall cuts off would leak light or darkness, and moves
// back to the edge.
Picture<Point> SamplePoints(const Face& face, Point origin, const Tree& world) {
    const Point shift = origin + face.plane.normal * kLift, centre = Centre(face.polygon);
    return Picture<Point>::Painted(2 * face.luxels[0] + 1, 2 * face.luxels[1] + 1, [&](int x, int y) {
        const Point point = AtTexel(face, (face.first_luxel[0] + (x - 1) / 2.0) * kTexelsPerLuxel,
                                    (face.first_luxel[1] + (y - 1) / 2.0) * kTexelsPerLuxel);
        if (Holds(face, point, kLift / 2)) return point + shift;
        Point edge = NearestOnOutline(face.polygon, point);
        edge = edge + (centre - edge) * std::min(1.0, 4 * kLift / Length(centre - edge));
        const Point beyond = point + (point - edge) * 0.01;
        return (world.Trace(edge + shift, beyond + shift) ? edge : point) + shift;
    });
}

// Grazing light counts for more than it would in nature, standing in for the light that walls throw back.
float Incidence(double cosine) { return static_cast<float>(std::min(0.4 + 0.6 * cosine, 8 * cosine)); }

Vec3 Shine(const Light& light, Point point, Point normal, const Tree& world) {
    const Point ray = Widen(light.origin) - point;
    const double distance = Length(ray);
    if (distance >= light.radius || Dot(ray, normal) <= 0 || world.Trace(point, point + ray)) return {};
    const float fade = 1 - static_cast<float>(distance) / light.radius;
    return light.color * (light.brightness * fade * Incidence(Dot(ray, normal) / distance));
}

Vec3 Shine(const Sun& sun, Point point, Point normal, const Tree& world) {
    const Point ray = Unit(Widen(-sun.direction));
    if (Dot(ray, normal) <= 0) return {};
    const auto hit = world.Trace(point, point + ray * kFar);
    const auto is_open_sky = [&](const Facet& facet) {
        return facet.IsSky() && std::abs(facet.plane.Height(hit->point)) < 0.1 && Holds(facet, hit->point, -0.1);
    };
    if (!hit || std::ranges::none_of(world.nodes[hit->node].facets, is_open_sky)) return {};
    return sun.color * Incidence(Dot(ray, normal));
}

std::vector<Vec3> FilterDown(const Picture<Vec3>& samples) {
    const auto tent = [&](int x, int y) {
        constexpr float kWeights[] = {0.25f, 0.5f, 0.25f};
        Vec3 sum;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                sum += samples.at(2 * x + column, 2 * y + row) * (kWeights[column] * kWeights[row]);
            }
        }
        return sum;
    };
    return Picture<Vec3>::Painted(samples.width / 2, samples.height / 2, tent).pixels;
}

float Energy(const LightLayer& layer) {
    float sum = 0;
    for (const Vec3 luxel : layer.luxels) sum += luxel.x + luxel.y + luxel.z;
    return sum;
}

void LightFace(Face& face, Point origin, const Tree& world, const Map& map) {
    const Picture<Point> points = SamplePoints(face, origin, world);
    std::map<int, Picture<Vec3>> styles{{0, Picture<Vec3>(points.width, points.height, map.minimum_light)}};
    const auto add = [&](const auto& source, int style) {
        std::vector<Vec3>& sums = styles.try_emplace(style, points.width, points.height).first->second.pixels;
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += Shine(source, points.pixels[i], face.plane.normal, world);
    };
    const Bounds reach = Bounds::Of(points.pixels);
    for (const Light& light : map.lights) {
        const Point place = Widen(light.origin);
        if (face.plane.Height(place - origin) > 0 && reach.DistanceTo({place, place}) < light.radius) {
            add(light, light.style);
        }
    }
    for (const Sun& sun : map.suns) add(sun, 0);

    for (auto& [style, samples] : styles) {
        for (Vec3& sample : samples.pixels) {
            sample *= map.maximum_light / std::max({sample.x, sample.y, sample.z, map.maximum_light});
        }
        face.light.push_back({style, FilterDown(samples)});
    }
    std::erase_if(face.light, [](const LightLayer& layer) { return Energy(layer) <= 0; });
    while (face.light.size() > kStylesPerFace) face.light.erase(std::ranges::min_element(face.light, {}, Energy));
}

}  // namespace

// Only the world casts shadows: a door's would stay behind when the door moves.
void LightFaces(Model& model, const Model& world, const Map& map) {
    if (map.lights.empty() && map.suns.empty() && map.minimum_light == Vec3{}) return;
    InParallel(model.faces.size(), [&](size_t index) {
        if (model.faces[index].IsLit()) LightFace(model.faces[index], model.origin, world.tree, map);
    });
}

}  // namespace kit::bsp
