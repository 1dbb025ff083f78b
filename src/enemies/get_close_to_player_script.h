#pragma once
// GetCloseToPlayerScript: once activated, drifts towards a point just ahead
// of the ship that wobbles along a sine, so the enemy hangs in front of the
// player and weaves. The point is kept on screen and the enemy moves towards
// it at no more than one world unit per second.
//
// The amplitude and period are redrawn at random now and then when their
// minimum and maximum differ. Without a ship the point follows the pointer.

#include "enemies/behavior_script.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace starlane {

class GetCloseToPlayerScript : public BehaviorScript {
  STARLANE_COMPONENT(GetCloseToPlayerScript, BehaviorScript)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr float kMaxSpeed = 1.0f;        // world units per second
  static constexpr float kEdgeInset = 0.5f;       // a target past the left or right edge comes this far in
  static constexpr int kAmplitudeChancePercent = 10;
  static constexpr int kPeriodChancePercent = 20;

  eng::Vec3 targetPosition;
  // Curve fields, kept for scenes that set them.
  float StartPointX = 0, StartPointY = 0;
  float ControlPointX = 20, ControlPointY = 50;
  float EndPointX = 50, EndPointY = 0;
  float CurveX = 0, CurveY = 0;
  float BezierTime = 0;
  eng::Ref<eng::SceneObject> sphere;
  eng::Vec3 m_centerPosition;
  float m_degrees = 0;  // phase of the wobble
  float xOffset = 3;
  float m_speed = 0.2f;
  float m_amplitude = 0.5f;
  float m_minAplitude = 0.5f;
  float m_maxAmplitude = 0.5f;
  float m_period = 1;  // seconds
  float m_minPeriod = 1;
  float m_maxPeriod = 1;

  static void declareFields(eng::FieldList& f);

  bool Activate() override;
  void GetCloseToPlayer() { setEnabled(true); }
  void onUpdate() override;

 private:
  eng::Vec3 BaseTarget() const;
};

}  // namespace starlane
