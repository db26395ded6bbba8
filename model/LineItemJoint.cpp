// LineItem: the joint caches at both ends of a line, which the routing fills with the
// neighbouring line found there and which hold only valid positions.
#include "model/LineItem.h"

void LineItem::CutoffJointLine() {
    beginJoint = StepInfo{};
    endJoint = StepInfo{};
}

bool LineItem::GetJointLine(bool atEnd, StepInfo& joint) const {
    const StepInfo& stored = atEnd ? endJoint : beginJoint;
    if (!ValidateStepInfo(stored)) return false;
    joint = stored;
    return true;
}

void LineItem::SetJointLine(bool atEnd, StepInfo const& joint) {
    if (ValidateStepInfo(joint)) StoreJointLine(atEnd, joint);
}
