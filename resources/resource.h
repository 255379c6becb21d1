// Resource and control ids of every dialog, string and icon of the program.
// Kept in one header so the resource scripts, the code and the language files agree.
#pragma once

// Icon
#define IDR_MAINFRAME 128

// Dialog templates
#define IDD_ABOUTBOX 100
#define IDD_VEXIVIDEO_DIALOG 102
#define IDD_SETTING_DIALOG 129
#define IDD_SHUTDOWN_DIALOG 131
#define IDD_EXISTING_OUTPUTS 132
#define IDD_LISTING_PROGRESS 140

// String table
#define IDS_ABOUTBOX 101
#define IDS_CANCEL 103
#define IDS_COLUMN_FILENAME 104
#define IDS_COLUMN_WIDTH 105
#define IDS_COLUMN_HEIGHT 106
#define IDS_COLUMN_VIDEOCODEC 107
#define IDS_COLUMN_AUDIOCODEC 108
#define IDS_COLUMN_PLAYTIME 109
#define IDS_FILTER_VIDEO 110
#define IDS_FILTER_BATCH 111
#define IDS_EDIT 112
#define IDS_COLUMN_RESULT 113
#define IDS_RESULT_CONVERTED 114
#define IDS_RESULT_FAILED 115
#define IDS_RESULT_SKIPPED 116
#define IDS_RESULT_NOT_CONVERTED 117
#define IDS_TIME_LEFT_MINUTES 118
#define IDS_TIME_LEFT_HOURS 119
#define IDS_MSG_NO_ENCODER 120
#define IDS_MSG_SCRIPT_NOT_WRITTEN 121
#define IDS_SUMMARY_COUNTS 122
#define IDS_SUMMARY_NOT_CONVERTED 123
#define IDS_SUMMARY_FAILED_FILES 124
#define IDS_SUMMARY_LOG 125
#define IDS_SUMMARY_NO_LOG 126
// Messages about runs of the program folder and the file list
#define IDS_RUN_GOING 130
#define IDS_ROWS_SKIPPED 131
#define IDS_ADD_PATHS_TOO_LONG 132
#define IDS_ADD_LIST_FULL 133
#define IDS_SCRIPT_NAME_PERCENT 134
// The last entry of the settings' list of how many files convert at once
#define IDS_FILES_AT_ONCE_PER_CORE 135
// Folders and the command line: the folder browser's title, what an addition
// could not take, the listing's progress
#define IDS_ADD_FOLDER_TITLE 150
#define IDS_ADD_NOT_FILES 151
#define IDS_ADD_FOLDERS_UNREADABLE 152
#define IDS_ADD_DURING_RUN 153
#define IDS_LISTING_COUNT 154
// The question at start after a run that did not end
#define IDS_RESUME_QUESTION 155
// What a finished run does: the settings' list, and the countdown's text for each
#define IDS_WHEN_DONE_SHUT_DOWN 170
#define IDS_WHEN_DONE_SLEEP 171
#define IDS_WHEN_DONE_HIBERNATE 172
#define IDS_WHEN_DONE_CLOSE 173
#define IDS_COUNTDOWN_SHUT_DOWN 174
#define IDS_COUNTDOWN_SLEEP 175
#define IDS_COUNTDOWN_HIBERNATE 176
// A paused run: the Pause button's two texts and the caption's word
#define IDS_PAUSE 160
#define IDS_RESUME 161
#define IDS_CAPTION_PAUSED 162
// A name the code page cannot hold, on a drive without short names
#define IDS_ADD_NO_SHORT_NAME 180
// List entries of the settings whose English differs from the built-in text
#define IDS_VID_AS_TYPED 270
#define IDS_JOINT_STEREO 271
// Start that runs nothing, and the output folder's checks
#define IDS_ADD_VIDEOS_FIRST 272
#define IDS_OUTPUT_FOLDER_MISSING 273
#define IDS_OUTPUT_FOLDER_NOT_CREATED 274
#define IDS_OUTPUT_FOLDER_NOT_WRITABLE 275
// Where the summary says the outputs went
#define IDS_SUMMARY_OUTPUTS 276
#define IDS_SUMMARY_OUTPUTS_BESIDE 277
// Close while the window's own run goes
#define IDS_CLOSE_DURING_RUN 278
#define IDS_CLOSE_YES_STOPS 283
#define IDS_CLOSE_NO_LETS_FINISH 284
#define IDS_CLOSE_CANCEL_STAYS 285
// The countdown's caption: what it counts down to
#define IDS_COUNTDOWN_CAPTION_SHUT_DOWN 279
#define IDS_COUNTDOWN_CAPTION_SLEEP 280
#define IDS_COUNTDOWN_CAPTION_HIBERNATE 281
// The converting row's result cell
#define IDS_RESULT_PROGRESS 282

// What does not fit or cannot be saved: the question at Start about the
// output drives' room, a run paused on a full disk, a kept file not written
#define IDS_SPACE_QUESTION 320
#define IDS_SPACE_DRIVE 321
#define IDS_SPACE_UNKNOWN 322
#define IDS_CAPTION_DISK_FULL 323
#define IDS_DISK_FULL_PAUSED 324
#define IDS_LIST_NOT_SAVED 325
#define IDS_JOURNAL_NOT_SAVED 326

// The watched folder
#define IDS_WATCH_FOLDER_TITLE 370
#define IDS_WATCH_OUTPUT_INSIDE 371
#define IDS_WATCH_STATE_WATCHING 372
#define IDS_WATCH_STATE_UNREACHABLE 373
#define IDS_WATCH_STATE_OUTPUT_INSIDE 374

// System menu entry that opens the About box
#define IDM_ABOUTBOX 0x0010

// Main window (dialog 102)
#define IDC_FILELIST 1000
#define IDC_ADD 1001
#define IDC_DELETE 1002
#define IDC_CLEAR 1003
#define IDC_OUTPATH 1007
#define IDC_OUTPATH_LABEL 1008
#define IDC_SAVEFLAG_LABEL 1009
#define IDC_SAVEFLAG 1010
#define IDC_BROWSE 1011
#define IDC_FILEINFO_LABEL 1012
#define IDC_FILEINFO 1014
#define IDC_ENCODEINFO_LABEL 1015
#define IDC_ENCODEINFO 1016
#define IDC_SETTING 1017
#define IDC_START 1018
#define IDC_STOP 1019
#define IDC_CLOSE 1020
#define IDC_FILELIST_GROUP 1021
#define IDC_ENCODE_GROUP 1023
#define IDC_OUTPUT_GROUP 1025
#define IDC_ABOUT 1026
#define IDC_GENERATE 1087
#define IDC_RUNSCRIPT 1092
#define IDC_SAVESETTING 1094
#define IDC_HELP_BUTTON 57670
#define IDC_STOP_AFTER_FILE 1105
#define IDC_ADD_FOLDER 1120
#define IDC_ADD_SUBFOLDERS 1121
#define IDC_PAUSE 1125
#define IDC_WATCH_STATE 1255

// Advanced settings dialog (dialog 129)
#define IDC_VIDEO_GROUP 1027
#define IDC_AUDIO_GROUP 1028
#define IDC_SUBTITLE_GROUP 1029
#define IDC_NORMAL_GROUP 1030
#define IDC_VIDEO_BITRATE_LABEL 1031
#define IDC_VIDEO_BITRATE 1032
#define IDC_VIDEO_FRAME_LABEL 1033
#define IDC_VIDEO_FRAME 1034
#define IDC_VIDEO_WIDTH_LABEL 1035
#define IDC_VIDEO_WIDTH 1036
#define IDC_VIDEO_HIGH_LABEL 1037
#define IDC_VIDEO_HIGH 1038
#define IDC_VIDEO_FILTER_LABEL 1039
#define IDC_VIDEO_FILTER 1040
#define IDC_VIDEO_VID_LABEL 1041
#define IDC_VIDEO_VID 1042
#define IDC_VIDEO_EXPAND 1043
#define IDC_VIDEO_FULLSCREEN 1044
#define IDC_AUDIO_BITRATE_LABEL 1045
#define IDC_AUDIO_BITRATE 1046
#define IDC_AUDIO_SAMPLE_LABEL 1047
#define IDC_AUDIO_SAMPLE 1048
#define IDC_AUDIO_VOLUME_LABEL 1049
#define IDC_AUDIO_VOLUME 1050
#define IDC_AUDIO_ENCGRADE_LABEL 1051
#define IDC_AUDIO_ENCGRADE 1052
#define IDC_AUDIO_OUTMODE_LABEL 1053
#define IDC_AUDIO_OUTMODE 1054
#define IDC_AUDIO_VBR_LABEL 1055
#define IDC_AUDIO_VBR 1056
#define IDC_SUB_POS_LABEL 1057
#define IDC_SUB_POS 1058
#define IDC_SUB_BLUR_LABEL 1059
#define IDC_SUB_BLUR 1060
#define IDC_SUB_OUTLINE_LABEL 1061
#define IDC_SUB_OUTLINE 1062
#define IDC_SUB_FONTSIZE_LABEL 1063
#define IDC_SUB_FONTSIZE 1064
#define IDC_SUB_FONTFILE_LABEL 1065
#define IDC_SUB_FONT_BROWSE 1067
#define IDC_NORM_COPYVIDEO 1068
#define IDC_NORM_COPYAUDIO 1069
#define IDC_NORM_MIXSUB 1070
#define IDC_NORM_REBUILDINDEX 1071
#define IDC_NORM_SHUTDOWN 1072
#define IDC_NORM_ADDITIONAL_LABEL 1073
#define IDC_NORM_ADDITIONAL 1074
#define IDC_HINT_GROUP 1075
#define IDC_HINT_TEXT 1076
#define IDC_SETTING_CONFIRM 1077
#define IDC_SETTING_CANCEL 1078
#define IDC_SETTING_RESTORE 1079
#define IDC_AUDIO_NORMVOL 1080
#define IDC_SUB_CODEPAGE_LABEL 1081
#define IDC_SUB_CODEPAGE 1082
#define IDC_NORM_PRIORITY_LABEL 1083
#define IDC_NORM_PRIORITY 1084
#define IDC_VIDEO_ROTATE_LABEL 1085
#define IDC_VIDEO_ROTATE 1086
#define IDC_AUDIO_FILTER_LABEL 1095
#define IDC_AUDIO_FILTER 1096
#define IDC_NORM_NODISPVIDEOINFO 1097
#define IDC_SUB_FONTFILE 1098
#define IDC_NORM_FILES_AT_ONCE_LABEL 1110
#define IDC_PLAYER_MODE_NOTE 1200
#define IDC_NORM_FILES_AT_ONCE 1111
#define IDC_NORM_WHEN_DONE 1140
#define IDC_NORM_DONE_SOUND 1141
#define IDC_WATCH_GROUP 1250
#define IDC_WATCH_FOLDER_LABEL 1251
#define IDC_WATCH_FOLDER 1252
#define IDC_WATCH_BROWSE 1253
#define IDC_WATCH_SUBFOLDERS 1254

// Shutdown countdown dialog (dialog 131)
#define IDC_SHUTDOWN_SECONDS 1088
#define IDC_SHUTDOWN_TEXT 1089
#define IDC_SHUTDOWN_CANCEL 1091

// Existing outputs question (dialog 132)
#define IDC_EXISTING_TEXT 1106
#define IDC_EXISTING_LIST 1107
#define IDC_OVERWRITE_ALL 1108
#define IDC_SKIP_EXISTING 1109
#define IDC_INCOMPLETE_TEXT 1130
#define IDC_INCOMPLETE_LIST 1131

// Listing a folder's videos (dialog 140)
#define IDC_LISTING_FOLDER 1122
#define IDC_LISTING_COUNT 1123
#define IDC_LISTING_BAR 1124

// About box (dialog 100); its texts without ids use IDC_STATIC
#define IDC_STATIC (-1)
#define IDC_WEBSITE_LINK 1101
#define IDC_FORUM_LINK 1102
