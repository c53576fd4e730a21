<?xml version="1.0" encoding="windows-1252" ?>
<!-- The Resource Center page: the catalogue (soft/tovipe_<lang>.xml) as the
     content of the page's "data" element. Every text of the catalogue is
     written as text, escaped; its addresses only ever become arguments of the
     program's own app: commands, which check them. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" indent="no" encoding="UTF-8"/>

  <xsl:template match="/catalogue">
    <div class="title">Resource Center</div>
    <xsl:if test="@title">
      <div class="intro"><b><xsl:value-of select="@title"/></b></div>
    </xsl:if>
    <xsl:if test="intro">
      <div class="intro"><xsl:value-of select="intro"/></div>
    </xsl:if>
    <xsl:for-each select="section">
      <div class="section"><xsl:value-of select="@name"/></div>
      <xsl:apply-templates select="template | link"/>
    </xsl:for-each>
    <xsl:if test="not(section/template | section/link)">
      <div class="section"></div>
      <div class="property">The catalogue lists no templates at this time.</div>
    </xsl:if>
  </xsl:template>

  <xsl:template match="template">
    <div class="entry">
      <div class="name"><xsl:value-of select="@name"/></div>
      <div class="meta">
        <xsl:choose>
          <xsl:when test="@type = 'diet'">Diet template</xsl:when>
          <xsl:otherwise>Workout template</xsl:otherwise>
        </xsl:choose>
        <xsl:if test="@level"> &#183; <xsl:value-of select="@level"/></xsl:if>
        <xsl:if test="@author"> &#183; by <xsl:value-of select="@author"/></xsl:if>
      </div>
      <div class="desc"><xsl:value-of select="description"/></div>
      <xsl:choose>
        <xsl:when test="@type = 'diet'">
          <a class="action" href="app:installd::{@href}">Install into the Diet Planner</a>
        </xsl:when>
        <xsl:otherwise>
          <a class="action" href="app:installw::{@href}">Install into the Workout Builder</a>
        </xsl:otherwise>
      </xsl:choose>
    </div>
  </xsl:template>

  <xsl:template match="link">
    <div class="entry">
      <div class="name"><a href="app:download::{@href}"><xsl:value-of select="@name"/></a></div>
      <div class="desc"><xsl:value-of select="description"/></div>
    </div>
  </xsl:template>

  <!-- Anything else of a catalogue is not shown. -->
  <xsl:template match="*"/>
</xsl:stylesheet>
