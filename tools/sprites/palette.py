# The palette, by role. STYLE.md lists the same values.
SPACE = ['#070b1a', '#0d1430', '#18204a']
NEBULA = ['#2b1d5c', '#3f2a7a', '#1d4a6b']

# player
P_OUT = '#0a1630'
P_WHITE = '#eef6ff'
P_LIGHT = '#c9dcf0'
P_SHADE = '#8ea6c6'
P_DARK = '#4a5f82'
P_CYAN = '#5fd7ff'
P_CYAN_D = '#1f8fc7'
P_GLASS = '#ffd34d'
P_GLASS_D = '#e07b22'
EXH_O = '#ff9a3c'
EXH_Y = '#ffe27a'

# player fire
F_CORE = '#ffffff'
F_HOT = '#fff6c2'
F_RIM = '#5fd7ff'

# enemies
E_OUT = '#1a0f24'
E_METAL = '#3b2a4a'
E_METAL_L = '#5e4a72'
E_METAL_D = '#24182f'
CRIM = '#e8405a'
CRIM_L = '#ff7f92'
CRIM_D = '#9e1f3c'
MAG = '#d13bd1'
MAG_L = '#f38af3'
MAG_D = '#7d1f8c'
AMB = '#ffb13b'
AMB_L = '#ffdc8f'
AMB_D = '#b8651a'
E_EYE = '#ff4f7a'
E_EYE_HOT = '#ffe0ea'

# enemy fire
EF = '#ff4f7a'
EF_HOT = '#ffe0ea'
EF_D = '#b3174a'

# pickups
K_HEALTH = '#6dff9e'
K_SHIELD = '#5fb4ff'
K_GOLD = '#ffd34d'
K_WEAPON = '#ff8a3d'
K_BOMB = '#ff5a4f'
K_SPEED = '#b48cff'
K_LIFE = '#eef6ff'
K_OUT = '#101028'

# fire, smoke
X_WHITE = '#fffbe8'
X_YEL = '#ffe27a'
X_ORA = '#ff9a3c'
X_RED = '#e8452c'
X_DRED = '#8a1f2a'
SMOKE = '#4a4160'
SMOKE_L = '#6c6184'
SMOKE_D = '#2c2540'

# ground
G_TOP = '#6b5f9a'
G_BODY = '#3a3358'
G_MID = '#2a2444'
G_DEEP = '#16122a'
G_RIM = '#8f86c8'

# interface
UI_PANEL = '#0d1430'
UI_BORDER = '#9fc4ff'
UI_TEXT = '#eef6ff'
UI_ACCENT = '#5fd7ff'
UI_HOT = '#ffd34d'
UI_DIS = '#5a6280'
