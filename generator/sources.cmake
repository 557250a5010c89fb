# Sources of this folder: model files go to zentaro_core, windows to zentaro_ui.
