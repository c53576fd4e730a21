#pragma once

// What the tests of statistics share: the two unit systems, and a
// statistics template with an item of every storage kind. Qt Core only.

#include "CToviStatsStorage.h"

#include <QByteArray>

inline const toviStatsUnitsTag kMetric{QStringLiteral("cm"), QStringLiteral("kg"), QStringLiteral("km")};
inline const toviStatsUnitsTag kImperial{QStringLiteral("inch"), QStringLiteral("lb"),
                                         QStringLiteral("mile")};

// A template with an item of every storage kind, one of them with a comma
// and quotes in its name.
inline const QByteArray kStatsTemplates = R"xml(<?xml version="1.0" encoding="windows-1252"?>
<templates>
  <item type="stats">
    <part name="bodystats">
      <property name="Weight" storage="weight"/>
      <property name="Body Fat" storage="percentage"/>
      <property name="K&#246;rperfett" storage="percentage"/>
      <property name="Resting Heart Rate" storage="$PRECISION0 (bpm)"/>
      <property name="VO2 Max." storage="$PRECISION2 (ml/kg/min)"/>
      <property name="Steps" storage="simple"/>
      <property name="Sleep" storage="time"/>
      <property name="Walk" storage="distance"/>
      <property name="Waist" storage="length"/>
      <property name="Biceps (Left)" storage="length"/>
      <property name="Chest, &quot;relaxed&quot;" storage="length"/>
    </part>
  </item>
</templates>)xml";
