import KoloQtQuick

OperatorPillButton {}
