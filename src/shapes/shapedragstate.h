// The one drag in progress in the shape library: a shape being moved or a shape being resized by a
// handle. A single mouse drives both, so process-wide values suffice; the canvas resets them when
// it loses the mouse in the middle of a drag, so that nothing of an abandoned drag is applied later.
#pragma once

struct qmShapeDragState {
  // Offset of the dragged shape's centre from the mouse.
  double offsetX = 0.0;
  double offsetY = 0.0;
  // Resizing: the side opposite the dragged handle, the size when the drag began, and the size and
  // centre the drag has reached.
  double fixedX = 0.0;
  double fixedY = 0.0;
  double startWidth = 0.0;
  double startHeight = 0.0;
  double newWidth = 0.0;
  double newHeight = 0.0;
  double newCentreX = 0.0;
  double newCentreY = 0.0;

  void Reset() { *this = qmShapeDragState(); }
};

qmShapeDragState& qmCurrentShapeDrag();
