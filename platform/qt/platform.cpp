// The Qt layer of the program; its pieces live beside this file.
namespace yot::qt {}
