// The dialog templates of the library, each defined in a file of its own.
#pragma once

#include "platform/dialog_template.h"

// The window of "swhost controls": one of each of the dialogs' controls.
extern const DialogTemplate kControlsDemoDialog;
// The table in dialog_templates.cpp repeats this number as the text "#32700", and likewise for the
// other IDD values, so a change must be made in both places.
inline constexpr int IDD_CONTROLS_DEMO = 32700;
// Its controls.
inline constexpr int IDC_DEMO_EVENT_COLOR = 1101;
// The even numbers from 1100 to 1106 are taken by the labels in controls_demo_dialog.cpp, which
// have no names here.
inline constexpr int IDC_DEMO_BORDER_COLOR = 1103;
inline constexpr int IDC_DEMO_FONT = 1105;
inline constexpr int IDC_DEMO_URL = 1107;
inline constexpr int IDC_DEMO_REMEMBER = 1108;
inline constexpr int IDC_DEMO_MESSAGES_GROUP = 1109;
inline constexpr int IDC_DEMO_MESSAGES = 1110;

// Items without an id of their own (labels, group boxes).
inline constexpr int IDC_STATIC = -1;

// The General page of the property sheet.
extern const DialogTemplate kGeneralPageDialog;
inline constexpr int IDD_GENERAL_PAGE = 32745;
inline constexpr int IDC_GENERAL_DATA_SOURCE = 5053;
inline constexpr int IDC_GENERAL_FILE_LABEL = 5058;
// Its texts: the template's, and the one the online file sources give it.
inline constexpr const char16_t* kGeneralFileLabel = u"&Filename:";
inline constexpr const char16_t* kGeneralUrlLabel = u"&URL:";
inline constexpr int IDC_GENERAL_FILE = 5032;
inline constexpr int IDC_GENERAL_URL = 5033;
inline constexpr int IDC_GENERAL_BROWSE = 5054;
inline constexpr int IDC_GENERAL_MYSQL_HOST_LABEL = 5059;
inline constexpr int IDC_GENERAL_MYSQL_HOST = 5044;
inline constexpr int IDC_GENERAL_MYSQL_DATABASE_LABEL = 5060;
inline constexpr int IDC_GENERAL_MYSQL_DATABASE = 5045;
inline constexpr int IDC_GENERAL_MYSQL_USER_LABEL = 5061;
inline constexpr int IDC_GENERAL_MYSQL_USER = 5047;
inline constexpr int IDC_GENERAL_MYSQL_PASSWORD_LABEL = 5062;
inline constexpr int IDC_GENERAL_MYSQL_PASSWORD = 5048;
inline constexpr int IDC_GENERAL_MYSQL_TABLE_LABEL = 5063;
inline constexpr int IDC_GENERAL_MYSQL_TABLE = 5049;
inline constexpr int IDC_GENERAL_MYSQL_FILTER_LABEL = 5070;
inline constexpr int IDC_GENERAL_MYSQL_FILTER = 5052;
inline constexpr int IDC_GENERAL_SEPARATOR_LABEL = 5066;
inline constexpr int IDC_GENERAL_SEPARATOR = 5065;
inline constexpr int IDC_GENERAL_TABLE_LABEL = 5068;
inline constexpr int IDC_GENERAL_TABLE = 5067;
inline constexpr int IDC_GENERAL_EVENTS = 5085;
inline constexpr int IDC_GENERAL_ADD = 5086;
inline constexpr int IDC_GENERAL_EDIT = 5087;
inline constexpr int IDC_GENERAL_DELETE = 5088;
inline constexpr int IDC_GENERAL_MOVE_UP = 5107;
inline constexpr int IDC_GENERAL_MOVE_DOWN = 5108;
inline constexpr int IDC_GENERAL_WEEK_TEXT = 5080;
inline constexpr int IDC_GENERAL_LIST_TEXT = 5079;
inline constexpr int IDC_GENERAL_DAY_TEXT = 5084;
inline constexpr int IDC_GENERAL_MONTH_TEXT = 5078;
inline constexpr int IDC_GENERAL_TODAY_TEXT = 5075;
inline constexpr int IDC_GENERAL_INITIAL_DATE = 5081;
inline constexpr int IDC_GENERAL_LANGUAGE = 290;
inline constexpr int IDC_GENERAL_WEEK_START_LABEL = 5064;
inline constexpr int IDC_GENERAL_WEEK_START = 289;
inline constexpr int IDC_GENERAL_VIEWS = 5095;
inline constexpr int IDC_GENERAL_NAVIGATION = 5096;
inline constexpr int IDC_GENERAL_EXTRA_OPTIONS = 5082;
inline constexpr int IDC_GENERAL_TIME_ZONE_LABEL = 5120;
inline constexpr int IDC_GENERAL_TIME_ZONE = 5121;
inline constexpr int IDC_GENERAL_TIMES_SHOWN_LABEL = 5122;
inline constexpr int IDC_GENERAL_TIMES_SHOWN = 5123;
// Ids of their own, so that they can follow the page's edges.
inline constexpr int IDC_GENERAL_SOURCE_GROUP = 5340;
inline constexpr int IDC_GENERAL_CALENDAR_GROUP = 5341;
inline constexpr int IDC_GENERAL_WEEK_LABEL = 5342;
inline constexpr int IDC_GENERAL_LIST_LABEL = 5343;
inline constexpr int IDC_GENERAL_DAY_LABEL = 5344;
inline constexpr int IDC_GENERAL_MONTH_LABEL = 5345;
inline constexpr int IDC_GENERAL_TODAY_LABEL = 5346;
inline constexpr int IDC_GENERAL_INITIAL_DATE_LABEL = 5347;
inline constexpr int IDC_GENERAL_LANGUAGE_LABEL = 5348;
inline constexpr int IDC_GENERAL_VIEWS_LABEL = 5349;
inline constexpr int IDC_GENERAL_NAVIGATION_LABEL = 5350;
inline constexpr int IDC_GENERAL_EXTRA_OPTIONS_LABEL = 5351;

// The Event editor.
extern const DialogTemplate kEventDialog;
inline constexpr int IDD_EVENT = 32746;
inline constexpr int IDC_EVENT_START_DATE = 5101;
inline constexpr int IDC_EVENT_START_TIME = 5103;
inline constexpr int IDC_EVENT_END_DATE = 5105;
inline constexpr int IDC_EVENT_END_TIME = 5106;
inline constexpr int IDC_EVENT_NAME = 5075;
inline constexpr int IDC_EVENT_COLOR = 147;
inline constexpr int IDC_EVENT_ALPHA = 5104;
inline constexpr int IDC_EVENT_ALPHA_SPIN = 5089;
inline constexpr int IDC_EVENT_LINK_TYPE = 5015;
inline constexpr int IDC_EVENT_LINK_LABEL = 205;
// Its texts: the template's and the link to an address's, and the link to a page's.
inline constexpr const char16_t* kEventUrlLabel = u"&URL:";
inline constexpr const char16_t* kEventPageLabel = u"&Page:";
inline constexpr int IDC_EVENT_URL = 5033;
inline constexpr int IDC_EVENT_PAGE = 434;
inline constexpr int IDC_EVENT_SELECT = 192;
inline constexpr int IDC_EVENT_TARGET_LABEL = 426;
inline constexpr int IDC_EVENT_TARGET = 150;
inline constexpr int IDC_EVENT_DATE_NOTE = 5327;
inline constexpr int IDC_EVENT_DATE_FIX = 5328;
// The note's text while every date box reads.
inline constexpr const char16_t* kEventDateHint = u"Dates as YYYY-MM-DD, times as HH:MM.";
// The Repeat group.
inline constexpr int IDC_EVENT_REPEAT = 5300;
inline constexpr int IDC_EVENT_REPEAT_EVERY_LABEL = 5301;
inline constexpr int IDC_EVENT_REPEAT_INTERVAL = 5302;
inline constexpr int IDC_EVENT_REPEAT_UNIT = 5303;
inline constexpr int IDC_EVENT_REPEAT_MONDAY = 5304;  // to 5310, Sunday
inline constexpr int IDC_EVENT_REPEAT_ON_DAY = 5311;
inline constexpr int IDC_EVENT_REPEAT_MONTH_DAY = 5312;
inline constexpr int IDC_EVENT_REPEAT_ON_WEEKDAY = 5313;
inline constexpr int IDC_EVENT_REPEAT_WEEK_NUMBER = 5314;
inline constexpr int IDC_EVENT_REPEAT_WEEKDAY = 5315;
inline constexpr int IDC_EVENT_REPEAT_ENDS_LABEL = 5316;
inline constexpr int IDC_EVENT_REPEAT_END_NEVER = 5317;
inline constexpr int IDC_EVENT_REPEAT_END_AFTER = 5318;
inline constexpr int IDC_EVENT_REPEAT_COUNT = 5319;
inline constexpr int IDC_EVENT_REPEAT_TIMES = 5320;
inline constexpr int IDC_EVENT_REPEAT_END_ON = 5321;
inline constexpr int IDC_EVENT_REPEAT_UNTIL = 5322;
inline constexpr int IDC_EVENT_REPEAT_EXCEPT_LABEL = 5323;
inline constexpr int IDC_EVENT_REPEAT_EXCEPT = 5324;
inline constexpr int IDC_EVENT_REPEAT_KEPT = 5325;
inline constexpr int IDC_EVENT_REPEAT_DAYS_LABEL = 5326;
// The Details group: what the visitor reads when the event is clicked.
inline constexpr int IDC_EVENT_DESCRIPTION = 5360;
inline constexpr int IDC_EVENT_LOCATION = 5361;
inline constexpr int IDC_EVENT_CATEGORY = 5362;
inline constexpr int IDC_EVENT_CANCELLED = 5363;

// The Style page of the property sheet. Each colour button becomes a colour picker.
extern const DialogTemplate kStylePageDialog;
// Numbers shared with the General page include 5047, 5085, 5087 and 5095; code that serves both
// pages must not tell controls apart by id alone.
inline constexpr int IDD_STYLE_PAGE = 32747;
inline constexpr int IDC_STYLE_FONT_FAMILY = 5043;
inline constexpr int IDC_STYLE_FONT_SIZE = 282;
inline constexpr int IDC_STYLE_BACKGROUND = 5083;
inline constexpr int IDC_STYLE_FULL_WIDTH = 5046;
inline constexpr int IDC_STYLE_BORDER = 5087;
inline constexpr int IDC_STYLE_NATURAL_HEIGHT = 5047;
inline constexpr int IDC_STYLE_TEXT = 147;
inline constexpr int IDC_STYLE_TITLE = 5093;
inline constexpr int IDC_STYLE_TITLE_FONT_SIZE = 284;
inline constexpr int IDC_STYLE_EVENT_BACKGROUND = 5085;
inline constexpr int IDC_STYLE_TODAY = 5095;
inline constexpr int IDC_STYLE_EVENT_TEXT = 5089;
// The three button colours are 306, 307 and 304, with 305 not used here.
inline constexpr int IDC_STYLE_BUTTON_BACKGROUND = 306;
inline constexpr int IDC_STYLE_BUTTON_HOVER = 307;
inline constexpr int IDC_STYLE_BUTTON_TEXT = 304;
inline constexpr int IDC_STYLE_ROUNDED = 5094;

// The page picker.
extern const DialogTemplate kSelectPageDialog;
// Stands apart from the run 32745 to 32747 of the other library dialogs.
inline constexpr int IDD_SELECT_PAGE = 32667;
inline constexpr int IDC_SELECT_PAGE_TREE = 1006;

// The page picker's icons: the site, a page, a folder (16, 24 and 32 pixels each).
inline constexpr int IDI_PICKER_SITE = 31155;
// The page comes one below the site, the reverse of the order listed here.
inline constexpr int IDI_PICKER_PAGE = 31154;
inline constexpr int IDI_PICKER_FOLDER = 131;
