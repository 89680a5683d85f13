// libical, opened the first time an event repeats or a calendar file is read or written: a
// calendar of plain events never needs it, and it brings ICU with it, whose loading would be
// most of the start of every command.
#pragma once

#include <libical/ical.h>

#include "platform/system_library.h"

#define DAYLOOM_ICAL_FUNCTIONS(X)                  \
    X(ical_get_unknown_token_handling_setting)     \
    X(ical_set_unknown_token_handling_setting)     \
    X(icalarray_element_at)                        \
    X(icalcomponent_add_component)                 \
    X(icalcomponent_add_property)                  \
    X(icalcomponent_as_ical_string_r)              \
    X(icalcomponent_free)                          \
    X(icalcomponent_get_first_component)           \
    X(icalcomponent_get_first_property)            \
    X(icalcomponent_get_next_component)            \
    X(icalcomponent_get_next_property)             \
    X(icalcomponent_get_status)                    \
    X(icalcomponent_get_timezone)                  \
    X(icalcomponent_isa)                           \
    X(icalcomponent_new)                           \
    X(icalcomponent_new_clone)                     \
    X(icalcomponent_remove_component)              \
    X(icalcomponent_remove_property)               \
    X(icalerror_clear_errno)                       \
    X(icalerror_get_error_state)                   \
    X(icalerror_set_error_state)                   \
    X(icalerror_set_errors_are_fatal)              \
    X(icalmemory_free_buffer)                      \
    X(icalparameter_get_tzid)                      \
    X(icalparameter_new_tzid)                      \
    X(icalparser_free)                             \
    X(icalparser_new)                              \
    X(icalparser_parse)                            \
    X(icalparser_set_gen_data)                     \
    X(icalproperty_add_parameter)                  \
    X(icalproperty_get_categories)                 \
    X(icalproperty_get_description)                \
    X(icalproperty_get_dtend)                      \
    X(icalproperty_get_dtstart)                    \
    X(icalproperty_get_duration)                   \
    X(icalproperty_get_exdate)                     \
    X(icalproperty_get_first_parameter)            \
    X(icalproperty_get_location)                   \
    X(icalproperty_get_rdate)                      \
    X(icalproperty_get_recurrenceid)               \
    X(icalproperty_get_rrule)                      \
    X(icalproperty_get_summary)                    \
    X(icalproperty_get_tzid)                       \
    X(icalproperty_get_value_as_string)            \
    X(icalproperty_get_xlicerror)                  \
    X(icalproperty_new_categories)                 \
    X(icalproperty_get_property_name)              \
    X(icalproperty_new_color)                      \
    X(icalproperty_new_description)                \
    X(icalproperty_new_dtend)                      \
    X(icalproperty_new_dtstamp)                    \
    X(icalproperty_new_dtstart)                    \
    X(icalproperty_new_exdate)                     \
    X(icalproperty_new_location)                   \
    X(icalperiodtype_null_period)                  \
    X(icalproperty_new_prodid)                     \
    X(icalproperty_new_rdate)                      \
    X(icalproperty_new_rrule)                      \
    X(icalproperty_new_status)                     \
    X(icalproperty_new_summary)                    \
    X(icalproperty_new_uid)                        \
    X(icalproperty_new_url)                        \
    X(icalproperty_free)                           \
    X(icalproperty_isa)                            \
    X(icalproperty_new_version)                    \
    X(icalproperty_set_tzid)                       \
    X(icalrecur_iterator_free)                     \
    X(icalrecur_iterator_new)                      \
    X(icalrecur_iterator_next)                     \
    X(icalrecur_iterator_set_start)                \
    X(icalrecurrencetype_as_string_r)              \
    X(icalrecurrencetype_day_day_of_week)          \
    X(icalrecurrencetype_day_position)             \
    X(icalrecurrencetype_from_string)              \
    X(icaltime_add)                                \
    X(icaltime_adjust)                             \
    X(icaltime_as_timet)                           \
    X(icaltime_compare)                            \
    X(icaltime_convert_to_zone)                    \
    X(icaltime_days_in_month)                      \
    X(icaltime_from_string)                        \
    X(icaltime_from_timet_with_zone)               \
    X(icaltime_is_null_time)                       \
    X(icaltime_is_utc)                             \
    X(icaltime_normalize)                          \
    X(icaltime_null_date)                          \
    X(icaltime_null_time)                          \
    X(icaltime_subtract)                           \
    X(icaltime_today)                              \
    X(icaltimezone_get_builtin_timezone)           \
    X(icaltimezone_get_builtin_timezone_from_tzid) \
    X(icaltimezone_get_builtin_timezones)          \
    X(icaltimezone_get_component)                  \
    X(icaltimezone_get_location)                   \
    X(icaltimezone_get_utc_offset_of_utc_time)     \
    X(icaltimezone_get_utc_timezone)               \
    X(icalerrno_return)

// Has its members from the list above. Ical() fills a local table through the same list and
// returns it only when complete is still true after the last entry, so its callers never get a
// half-filled table. One name that the opened library lacks is enough to end the program, so list
// only functions that the libical found at run time has. libical's ownership rules hold for calls
// made through the table: a string from a function ending in _r is the caller's to release with
// icalmemory_free_buffer, and an iterator from icalrecur_iterator_new is released with
// icalrecur_iterator_free.
struct IcalFunctions {
    DAYLOOM_ICAL_FUNCTIONS(DAYLOOM_LIBRARY_MEMBER)
};

// Empty when libical and every function of it used here are there; else what is missing, as
// one line naming the library or its first missing function. Opens libical on the first call.
const std::string& IcalMissing();

// libical's functions. Called only once IcalMissing() is empty: the readers of rules and
// calendar files ask it first and say what they cannot do without libical (without it every
// function here is null).
const IcalFunctions& Ical();
