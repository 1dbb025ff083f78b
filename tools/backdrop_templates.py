#!/usr/bin/env python3
"""Writes assets/templates/BackgroundWorld1..4.json and their drifting props.

A world's backdrop, back to front: the sky, filled to the view and carried with
the camera; a far layer of haze with the world's landmark; props drifting
between far and mid; a mid layer of horizon silhouettes; the ground strip. Each
layer shows its own fraction of the camera's motion, so the nearer it is, the
faster it passes. The strips recycle their tiles against "GameBgrBounds" on the
level's camera, so they never run out whatever the window's aspect.

  tools/backdrop_templates.py            # rewrite the templates
  tools/backdrop_templates.py --check    # exit 1 when a template differs from this script
"""

import argparse
import json
import os
import sys

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "templates")

# Fractions of the camera's motion each depth shows on screen (1: fixed in the world).
FAR, PROPS, MID, NEAR = 0.06, 0.15, 0.3, 1.0

WORLDS = {
    1: dict(sky="sky_1", ground="ground_tile", landmark=("planet_1", [2.2, 0.45], 0.8), prop="PropAsteroid"),
    2: dict(sky="sky_2", ground="ground_tile_2", landmark=("moon_2", [2.0, 0.5], 0.9), prop="PropIceShard"),
    3: dict(sky="sky_3", ground="ground_tile_3", landmark=("sun_3", [1.9, 0.55], 0.9), prop="PropEmberRock"),
    4: dict(sky="sky_4", ground="ground_tile_4", landmark=("station_4", [2.1, 0.5], 0.8), prop="PropSatellite"),
}

PROPS_OF = {
    "PropAsteroid": ("asteroid_1", 0.7, [-0.9, 0.9]),
    "PropIceShard": ("ice_shard", 0.75, [-1.2, 1.2]),
    "PropEmberRock": ("ember_rock", 0.7, [-0.7, 0.7]),
    "PropSatellite": ("satellite", 0.6, [-0.25, 0.25]),
}


def sprite(image, layer, order, **more):
    return dict({"type": "SpriteRenderer", "sprite": image, "sortingLayerName": layer, "sortingOrder": order}, **more)


def layer(name, factor, z, children=None, components=()):
    o = {"name": name, "position": [0, 0, z],
         "components": [{"type": "ParallaxLayer", "cameraFactor": factor}] + list(components)}
    if children:
        o["children"] = children
    return o


def strip(name, image, y, z, sorting, order):
    # One tile as child "1"; the strip copies and mirrors it at its first frame.
    return {"name": name, "position": [0, 0, z],
            "components": [{"type": "ParallaxZu", "offsetMultiplier": 1}],
            "children": [{"name": "1", "position": [0, y, 0], "components": [sprite(image, sorting, order)]}]}


def world(n, w):
    image, at, scale = w["landmark"]
    root = "BackgroundWorld%d" % n
    return {
        "name": root,
        "children": [
            # The tint triggers look the sky up by this name.
            layer("BackgroundPlane", 0, 2.8, components=[
                sprite(w["sky"], "Background", 0), {"type": "SkyBG"}, {"type": "SpriteTinter", "tweenDuration": 3}]),
            layer("Far", FAR, 2.6, children=[
                {"name": "Landmark", "position": [at[0], at[1], 0.1], "scale": scale,
                 "components": [sprite(image, "Background", 1)]},
                strip("Haze", "far_%d" % n, 0.5, 0, "Background", 2)]),
            layer("Prop Layer", PROPS, 2.4),
            layer("Prop Spawner", 0, 2.4, components=[{
                "type": "BackgroundPropSpawner", "backgroundProp": {"template": w["prop"]},
                "propParent": root + "/Prop Layer",
                # Just outside a 21:9 view on either side.
                "leftSpawnPosX": -3.1, "rightSpawnPosX": 3.1, "minSpawnPosY": -0.3, "maxSpawnPosY": 1.0,
                "minTimeBetweenSpawns": 4, "maxTimeBetweenSpawns": 9, "minSpeed": 0.06, "maxSpeed": 0.12}]),
            layer("Mid", MID, 2.2, children=[strip("Horizon", "mid_%d" % n, -0.45, 0, "Background", 4)]),
            # The ground is fixed in the world, so it needs no layer of its own.
            strip("Ground Strip", w["ground"], -1.05, 0.5, "Default", 0),
        ],
    }


def prop(name):
    image, scale, spin = PROPS_OF[name]
    return {"name": name, "scale": scale,
            "components": [sprite(image, "Background", 3, color=[0.8, 0.8, 0.9, 1]),
                           {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                           {"type": "RotationScript", "rotate": True, "speed": [0, 0, spin[1] * 0.2],
                            "shouldRandomizeStartingRotation": True}]}


def files():
    out = {}
    for n, w in WORLDS.items():
        out["BackgroundWorld%d.json" % n] = world(n, w)
    for name in PROPS_OF:
        out[name + ".json"] = prop(name)
    return {k: json.dumps(v, indent=2) + "\n" for k, v in out.items()}


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--check", action="store_true", help="only compare with the template files")
    a = p.parse_args(argv)
    stale = []
    for name, text in files().items():
        path = os.path.join(TEMPLATES, name)
        if a.check:
            try:
                with open(path) as f:
                    if f.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            with open(path, "w") as f:
                f.write(text)
    if a.check:
        print("templates are %s" % ("up to date" if not stale else "out of date: " + ", ".join(stale)))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
