#include "platform/render/PieceModels.h"

#include "platform/core/Format.h"

#include <algorithm>

namespace rd {

Model PieceModels::track(const std::vector<TrackPoint>& points, const TrackStyle& style) {
    // The centre line given is where the wheels run; the track is built that far lower, in
    // pieces of about kPieceLength so that culling leaves out the stretches out of view.
    constexpr float kPieceLength = 40;
    const float railTop = style.ballastHeight + style.sleeperHeight + style.railHeight;
    Model m;
    std::vector<TrackPoint> piece;
    float length = 0;
    auto close = [&] {
        if (piece.size() >= 2)
            m.parts.push_back({format("track {}", m.parts.size()), MeshBuilder::track(piece, style), {}});
        piece = {piece.empty() ? TrackPoint{} : piece.back()};
        length = 0;
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        TrackPoint p = points[i];
        p.position.y -= railTop;
        if (!piece.empty()) length += glm::length(p.position - piece.back().position);
        piece.push_back(p);
        if (length >= kPieceLength && i + 1 < points.size()) close();
    }
    if (points.size() < 2) {
        MeshBuilder::track(points, style); // says why there is no track
        return m;
    }
    close();
    std::erase_if(m.parts, [](const ModelPart& part) { return part.mesh.empty(); });
    return m;
}

Model PieceModels::terrain(const TerrainStyle& style) {
    // In square pieces, so that the ground behind the camera is culled away.
    const TerrainShape shape(style);
    const int pieces = std::clamp(shape.style().cells / 16, 1, 8);
    const int step = (shape.style().cells + pieces - 1) / pieces;
    Model m;
    for (int row = 0; row < pieces; ++row)
        for (int column = 0; column < pieces; ++column)
            m.parts.push_back(
                {format("ground {} {}", column, row), shape.mesh(column * step, row * step, step, step), {}});
    std::erase_if(m.parts, [](const ModelPart& p) { return p.mesh.empty(); });
    return m;
}

} // namespace rd
