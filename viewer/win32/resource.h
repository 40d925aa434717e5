// The identifiers of the viewer's resources: its icon and the controls of the options and extras dialogs.
#pragma once

#define IDI_OMBRIX 1
#define IDD_OPTIONS 100
#define IDC_SHRINK 101
#define IDC_LOOP 102
#define IDC_FRAME1 103
#define IDC_SMALL0 104
#define IDC_SMALL1 105
#define IDC_SMALL2 106
#define IDC_AUTOCYCLE 107
#define IDC_DELAYLABEL 108
#define IDC_DELAY 109
#define IDC_BACKLABEL 110
#define IDC_BACKCOLOR 111
#define IDC_FRAME2 112
#define IDC_ABOUT1 113
#define IDC_ABOUT2 114
#define IDD_EXTRAS 200
// The six switches and, ten further on, the line under each.
#define IDC_SWITCH0 201
#define IDC_HINT0 211
#define IDC_MONITORLABEL 220
#define IDC_MONITOR 221
#define IDC_MONITORHINT 222
#define IDC_FADELABEL 223
#define IDC_FADE 224
#define IDC_FADESPIN 225
#define IDC_FADEUNIT 226
#define IDC_FADEHINT 227
