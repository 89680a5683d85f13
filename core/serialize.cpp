#include "core/extension.h"
#include "platform/archive.h"

namespace {

constexpr int32_t kFormatMarker = 100;

// One list of the record's fixed items serves both directions, so storing and
// loading cannot drift apart.
class Transfer {
public:
    explicit Transfer(CArchive& archive) : archive_(archive) {}

    template <typename T>
    Transfer& operator()(T& member) {
        if (archive_.IsStoring())
            archive_ << member;
        else
            archive_ >> member;
        return *this;
    }

private:
    CArchive& archive_;
};

}  // namespace

void CSitewrightExtension::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        archive << kFormatMarker;
    } else {
        // Every marker value is read the same way: there has only ever been one layout.
        int32_t marker;
        archive >> marker;
    }

    Transfer item(archive);
    item(objectId)(dataSource)(localFilePath)(csvSeparator);
    item(mysqlDatabase)(mysqlPassword)(mysqlHost)(mysqlTable)(mysqlUser)(onlineFilePath);
    item(fontSize)(fontFamily)(language);
    item(buttonTextMonth)(buttonTextList)(buttonTextToday)(buttonTextWeek)(buttonTextDay);
    item(reservedColor1)(titleFontStyle)(titleFontSize)(reservedInt1)(reservedInt2);
    item(clipOverflow)(roundedButtons)(accessTable)(reservedText)(mysqlFilter);
    item(fullWidth)(naturalHeight)(weekStart);
    item(backgroundColor)(titleColor)(reservedColor2)(reservedColor3);
    item(buttonTextColor)(buttonBackgroundColor)(buttonHoverColor);
    item(eventBackgroundColor)(borderColor)(eventTextColor)(reservedColor4);
    item(todayBackgroundColor)(textColor);
    item(views)(navigation)(initialDate)(extraOptions);

    events.Serialize(archive);
    // Loading merges: entries of this object that the record does not name stay.
    breakpointData.Serialize(archive);
}
