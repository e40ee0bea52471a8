#pragma once
// How the navigation mesh is baked from level geometry: the walker it is made for and the
// resolution of the voxel grid it is carved from. The defaults fit a human-sized soldier on
// levels of boxes and ramps some tens of metres across.
namespace aegis {

struct NavBakeSettings {
    // The walker, in metres and degrees.
    float agentRadius = 0.4f;     // walls are kept this far from the walkable area
    float agentHeight = 1.8f;     // the lowest ceiling still walked under
    float agentMaxClimb = 0.4f;   // the highest step walked up without a ramp
    float agentMaxSlope = 45.0f;  // the steepest walkable ramp

    // The voxel grid. Half the radius across keeps doorways of 1 m open; a tenth of a metre up
    // resolves steps and ramps finely enough for the climb above.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;

    // The polygons: long edges on open floors keep the polygon count (and path searches) small.
    float maxEdgeLength = 12.0f;        // metres
    float maxEdgeError = 1.3f;          // cells the outline may stray from the voxel border
    float minRegionArea = 2.0f;         // square metres: smaller islands (crate tops) are dropped
    float mergeRegionArea = 16.0f;      // square metres: smaller regions join their neighbours
    float detailSampleDistance = 1.2f;  // metres between height samples on slopes
    float detailSampleMaxError = 0.1f;  // metres the detail surface may stray from the voxels
};

}  // namespace aegis
