#pragma once
// Distance in metres between two GPS fixes (degrees, signed by hemisphere).

namespace vizo {

// Vincenty's inverse formula on the WGS 84 ellipsoid in a single pass: the longitude
// difference on the auxiliary sphere is taken as the longitude difference itself, with no
// iteration. Within a few tenths of a percent of the geodesic for the short hops between
// consecutive fixes. 0 when the points are equal or the second one is (0, 0).
double FixDistance(double lat1, double lon1, double lat2, double lon2);

}  // namespace vizo
