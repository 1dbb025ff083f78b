"""Draws every sprite under assets/sprites/ (python3 tools/sprites/gen.py [group ...])."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import player, enemies, bosses, late_bosses, fx, items, world, backdrops, hud, arsenal
mods = {'player': player, 'enemies': enemies, 'bosses': bosses, 'late_bosses': late_bosses, 'fx': fx, 'items': items,
        'world': world, 'backdrops': backdrops, 'hud': hud, 'arsenal': arsenal}
for m in (sys.argv[1:] or mods):
    mods[m].all_()
import svglib
print(len(svglib.WRITTEN), 'files')
