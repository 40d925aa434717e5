// The identifiers of the viewer's resources: its icon and the options dialog's controls.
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
