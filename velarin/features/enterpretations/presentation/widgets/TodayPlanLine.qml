import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The current reading plan's line: today's portion ("今日：第2章 第142节 至 第2章 第202节"), the
// plan's name and whether the reader is ahead or behind, and two bars, the day's and the plan's.
// A click opens the portion where the reader stopped inside it; "已读" marks it read by hand, and
// when days were missed two buttons choose between keeping the end date and keeping the daily
// amount. Shown while a plan runs.
FocusableButton {
    id: line

    objectName: "todayPlanLine"
    readonly property var plans: AppProviders.readingPlans
    readonly property real tint: down ? 0.3 : hovered || visualFocus ? 0.22 : 0.12
    // On the page; the drawer gives its own.
    property color textColor: Theme.readingTextColor
    property color mutedColor: Theme.textColor

    visible: plans.todayShown
    padding: 12
    text: plans.todayLabel
    Accessible.name: AppProviders.localization.text("Reading_plans") + "：" + plans.todayLabel
                     + (plans.paceLabel !== "" ? "，" + plans.paceLabel : "")
    Accessible.description: plans.currentName

    onClicked: plans.openToday()
    Material.foreground: textColor

    background: Rectangle {
        radius: 8
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, line.tint)
        border.width: line.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: Column {
        spacing: 6

        Row {
            width: parent.width
            spacing: 8

            MaterialIcon {
                id: icon
                name: line.plans.finished ? "task_alt" : "event_note"
                size: 22
                color: Theme.accent
            }

            Text {
                objectName: "todayPlanText"
                width: parent.width - icon.width - parent.spacing
                text: line.plans.todayLabel
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: line.textColor
                font.pixelSize: Theme.titleSmall.pixelSize
            }
        }

        Text {
            objectName: "todayPlanPace"
            width: parent.width
            text: line.plans.currentName
                  + (line.plans.paceLabel !== "" ? "  ·  " + line.plans.paceLabel : "")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: line.plans.behind ? Theme.accent : line.mutedColor
            font.pixelSize: Theme.bodyMedium.pixelSize
        }

        PlanProgressBar {
            objectName: "todayDayProgress"
            width: parent.width
            visible: !line.plans.finished
            label: AppProviders.localization.text("Plan_day_progress")
            textColor: line.mutedColor
            value: line.plans.dayProgress
        }

        PlanProgressBar {
            objectName: "todayPlanProgress"
            width: parent.width
            label: AppProviders.localization.text("Plan_progress")
            textColor: line.mutedColor
            value: line.plans.planProgress
        }

        Row {
            spacing: 4
            // Hidden with its buttons: a row keeps its height when they all hide.
            visible: !line.plans.finished && (line.plans.dayProgress < 1 || line.plans.behind)

            Button {
                Accessible.name: text
                objectName: "markTodayReadButton"
                text: AppProviders.localization.text("Plan_mark_read")
                flat: true
                visible: line.plans.dayProgress < 1
                onClicked: line.plans.markTodayRead()
            }

            Button {
                Accessible.name: text
                objectName: "keepEndDateButton"
                text: AppProviders.localization.text("Plan_keep_end_date")
                flat: true
                visible: line.plans.behind
                onClicked: line.plans.keepEndDate()
            }

            Button {
                Accessible.name: text
                objectName: "keepDailyAmountButton"
                text: AppProviders.localization.text("Plan_keep_daily_amount")
                flat: true
                visible: line.plans.behind
                onClicked: line.plans.keepDailyAmount()
            }
        }
    }
}
