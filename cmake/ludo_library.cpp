// libludo is assembled from the folders' object libraries; this file only gives the target a
// source.
